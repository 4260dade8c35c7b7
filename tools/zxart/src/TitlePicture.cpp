#include "Pictures.h"
namespace zxart {
Canvas MakeTitlePicture(const ScreenFontArt&) { Canvas c(640, 480, 0); return c; }
}
