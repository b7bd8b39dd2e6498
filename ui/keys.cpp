#include "ui/keys.h"

#include <array>
#include <cctype>

namespace ui::keys {

int AltScanOf(char letter) {
    // Scan codes of A..Z on the PC keyboard.
    constexpr std::array<int, 26> kLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    const int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') return 0;
    return kLetters[c - 'A'];
}

}  // namespace ui::keys
