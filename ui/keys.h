// DOS key texts: one character, or NUL followed by a scan code.
#pragma once

#include <string>

namespace ui::keys {

inline std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline bool IsExtended(const std::string& key, int scan) {
    return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan;
}

// Scan codes of the keys the programs use.
enum Scan : int {
    kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21, kAltU = 22,
    kAltI = 23, kAltO = 24, kAltP = 25, kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33,
    kAltG = 34, kAltH = 35, kAltJ = 36, kAltK = 37, kAltL = 38, kAltZ = 44, kAltX = 45,
    kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49, kAltM = 50,
    kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
    kF9 = 67, kF10 = 68,
    kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
    kPgDn = 81, kIns = 82, kDel = 83,
};

// What EditField hands back for the keys of one character.
inline const std::string Enter = "\r";
inline const std::string Tab = "\t";
inline const std::string Esc = "\x17";   // Esc and the right mouse button
inline const std::string Up = "\x18";
inline const std::string Down = "\x19";

inline const std::string F1 = Extended(kF1);
inline const std::string F5 = Extended(kF5);
inline const std::string F6 = Extended(kF6);
inline const std::string F9 = Extended(kF9);
inline const std::string Home = Extended(kHome);
inline const std::string End = Extended(kEnd);
inline const std::string PgUp = Extended(kPgUp);
inline const std::string PgDn = Extended(kPgDn);
inline const std::string Ins = Extended(kIns);
inline const std::string Del = Extended(kDel);
inline const std::string AltQ = Extended(kAltQ);
inline const std::string AltT = Extended(kAltT);
inline const std::string AltR = Extended(kAltR);
inline const std::string AltB = Extended(kAltB);
inline const std::string AltC = Extended(kAltC);
inline const std::string AltU = Extended(kAltU);
inline const std::string AltG = Extended(kAltG);
inline const std::string AltH = Extended(kAltH);
inline const std::string AltV = Extended(kAltV);
inline const std::string AltM = Extended(kAltM);

// The keys of the menu bar's menus (and Quit and View) that a screen hands to the main loop.
inline bool IsMenuKey(const std::string& key) {
    return key == AltT || key == AltR || key == AltB || key == AltC || key == AltU || key == AltQ || key == AltV;
}

// The scan code of Alt + a letter (either case), or 0.
int AltScanOf(char letter);

}  // namespace ui::keys
