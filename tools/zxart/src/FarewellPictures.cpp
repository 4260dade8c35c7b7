#include "Pictures.h"
namespace zxart {
Canvas MakeWarningPicture(const ScreenFontArt&) { Canvas c(640, 480, 0); return c; }
Canvas MakeSwitchOffPicture(const ScreenFontArt&) { Canvas c(640, 480, 0); return c; }
}
