// AmountInWords over the amounts a cheque meets, from a few words to the longest.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "bills/amount_in_words.h"

namespace {

constexpr std::array<std::string_view, 6> kAmounts = {"       5.25", "    1234.56", "   20000.00",
                                                      "  777777.77", " 1000000.00", " 7777777.77"};

void AmountInWordsMixed(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bills::AmountInWords(kAmounts[i]));
        i = (i + 1) % kAmounts.size();
    }
}
BENCHMARK(AmountInWordsMixed);

void AmountInWordsLongest(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bills::AmountInWords(" 7777777.77"));
}
BENCHMARK(AmountInWordsLongest);

}  // namespace
