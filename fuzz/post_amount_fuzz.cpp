// Arbitrary bytes as the month account files, and a posting between two accounts of them.
// Only balance and monthTotal of the first item with each side's code may change, and
// monthTotal not in a later month; every other byte of every file stays, no file is made.
// Each new balance is whole cents, within half a cent of the old one moved by the amount.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/sandbox.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "store/post_amount.h"
#include "store/records.h"
#include "ui/error_handling.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"
#include "ui/script_backend.h"

namespace {

using fuzzing::Require;
using store::MonthAccount;

constexpr std::size_t kLength = MonthAccount::kLength;
constexpr std::size_t kBalanceAt = 26, kMonthTotalAt = 42, kAmountWidth = 8;
// The kinds with a file here; LIA, GRP, another text and no kind have none.
const std::array<std::string, 4> kFiled = {"BAN", "CRC", "EXP", "INC"};
const std::array<std::string, 8> kKinds = {"BAN", "CRC", "EXP", "INC", "LIA", "GRP", "X", ""};

// The item (from 1) a side posts to: the first with its code.
std::optional<std::size_t> ItemWithCode(const std::string& bytes, const std::string& code) {
    const std::vector<std::string> items = fuzzing::ItemsOf(bytes, kLength);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].compare(24, 2, code) == 0 && code.size() == 2) return i + 1;
    return std::nullopt;
}

double AmountAt(const std::string& bytes, std::size_t at) { return store::DecodeAmount(std::string_view(bytes).substr(at, kAmountWidth)); }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What FormatAmount shows reads back as the value itself.
bool WholeCents(double value) { return !std::isfinite(value) || ui::ReadNumber(ui::FormatAmount(value)) == value; }

// Rounding to cents moves a value of everyday size by no more than half a cent (and the
// hair more of a decimal half that binary cannot hold).
bool WithinHalfACent(double rounded, double exact) {
    if (!std::isfinite(exact) || std::fabs(exact) > 1e12) return true;
    return std::fabs(rounded - exact) <= 0.00501 + 1e-9 * std::fabs(exact);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    ui::ResponderScope responder([](ui::Handler, ui::Step, const ui::DosError&) { return ui::Resume::Skip; });
    fuzzing::InputScope run;
    ui::Toolkit ui{std::make_unique<ui::ScriptBackend>()};
    const std::filesystem::path data = sandbox.directory / "DATA";
    std::error_code error;
    std::filesystem::remove_all(data, error);
    std::filesystem::create_directories(data / "MAR");

    FuzzedDataProvider input(bytes, size);
    std::array<std::string, 2> kinds, codes;
    std::array<std::size_t, 2> pickedItem{};
    for (std::size_t s = 0; s < 2; ++s) {
        kinds[s] = input.PickValueInArray(kKinds);
        pickedItem[s] = input.ConsumeIntegralInRange<std::size_t>(0, 8);  // 0: a code of the input's own
        codes[s] = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 3));
    }
    double amount = 0;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: amount = static_cast<double>(input.ConsumeIntegralInRange<std::int64_t>(-100000000000, 100000000000)) / 100; break;
    case 1: amount = input.ConsumeFloatingPoint<double>(); break;
    default: amount = store::DecodeAmount(input.ConsumeBytesAsString(8)); break;
    }
    const bool laterMonth = input.ConsumeBool();
    for (const std::string& kind : kFiled) {
        std::string file = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 1200));
        // Counts far past the end only add zero records.
        if (file.size() >= 2 && store::DecodeCount(file) > 60) file.replace(0, 2, store::EncodeCount(store::DecodeCount(file) % 61).substr(0, 2));
        if (!file.empty()) fuzzing::Put(data / "MAR" / (kind + ".DAT"), file);
    }
    const fuzzing::Files before = fuzzing::Snapshot(data);
    auto fileOf = [](const std::string& kind) { return "MAR/" + kind + ".DAT"; };
    auto bytesOf = [&](const fuzzing::Files& files, const std::string& kind) {
        const auto found = files.find(fileOf(kind));
        return found == files.end() ? std::string() : found->second;
    };
    for (std::size_t s = 0; s < 2; ++s) {
        const std::vector<std::string> items = fuzzing::ItemsOf(bytesOf(before, kinds[s]), kLength);
        if (pickedItem[s] > 0 && pickedItem[s] <= items.size()) codes[s] = items[pickedItem[s] - 1].substr(24, 2);
    }

    // Where each side posts, and which bytes it may change.
    fuzzing::Files expected = before;
    std::array<std::optional<std::size_t>, 2> posted;
    for (std::size_t s = 0; s < 2; ++s)
        if (!kinds[s].empty()) posted[s] = ItemWithCode(bytesOf(before, kinds[s]), codes[s]);

    const std::array<double, 2> sentinel = {-7.25, 1234.5};
    std::array<double, 2> newBalances = sentinel;
    store::PostAmount(ui, kinds, amount, codes, newBalances, laterMonth, "DATA\\", "MAR");
    const fuzzing::Files after = fuzzing::Snapshot(data);

    Require(ui.console.CharAt(24, 3) == ' ', "the busy mark goes");
    const bool sameItem = posted[0] && posted[1] && kinds[0] == kinds[1] && *posted[0] == *posted[1];
    for (std::size_t s = 0; s < 2; ++s) {
        if (!posted[s]) {
            Require(SameBits(newBalances[s], sentinel[s]), "a side not found keeps its element");
            continue;
        }
        const std::size_t at = *posted[s] * kLength;
        const std::string& now = after.at(fileOf(kinds[s]));
        std::string& wanted = expected.at(fileOf(kinds[s]));
        // Side 2 posting to the same item comes after side 1.
        if (s == 1 || !sameItem)
            Require(SameBits(AmountAt(now, at + kBalanceAt), newBalances[s]), "the new balance is the stored one");
        wanted.replace(at + kBalanceAt, kAmountWidth, now, at + kBalanceAt, kAmountWidth);
        if (!laterMonth) wanted.replace(at + kMonthTotalAt, kAmountWidth, now, at + kMonthTotalAt, kAmountWidth);
        Require(WholeCents(newBalances[s]), "a balance of whole cents");

        // The balance before this side: side 2 on the item side 1 posted to starts from side 1's.
        const std::string& old = before.at(fileOf(kinds[s]));
        const bool second = s == 1 && sameItem;
        const double from = second ? newBalances[0] : AmountAt(old, at + kBalanceAt);
        Require(WithinHalfACent(newBalances[s], from + amount) || WithinHalfACent(newBalances[s], from - amount),
                "the balance moves by the amount");
        if (!laterMonth && !sameItem) {  // the total of an item posted twice moves twice
            const double total = AmountAt(now, at + kMonthTotalAt), oldTotal = AmountAt(old, at + kMonthTotalAt);
            Require(WholeCents(total), "a month total of whole cents");
            Require(WithinHalfACent(total, oldTotal + amount) || WithinHalfACent(total, oldTotal - amount),
                    "the month total moves by the amount");
        }
    }
    Require(after == expected, "nothing but the posted balances and month totals changes");
    for (const std::string& kind : kFiled) {
        const bool opened = kind == kinds[0] || kind == kinds[1];
        Require(run.About("MAR\\" + kind + ".DAT") == (opened && fuzzing::Damaged(bytesOf(before, kind), kLength) ? 1 : 0),
                "a damaged file that is read is told of once");
    }
    return 0;
}
