#include "app/Texts.h"

#include "generated/IssueTexts.h"

namespace zx::app {

// The issue's title centred in exactly 80 characters, then the end mark.
const std::uint8_t TitleBar[] = ZX_ISSUE_TITLE_BAR "\xFF";

// Mode 3 leaves the text cursor at the top left, so after the two line
// breaks the first line is on row 2 and the title bar stays whole.
const char StartText[] = "\r\n\r\n" ZX_ISSUE_CREDITS
                         "\r\n"
                         "Setting up system...\r\n"
                         "\r\n"
                         "Initializing XMS memory...\r\n"
                         "Allocating 320Kb XMS memory...\r\n"
                         "Looking for a VESA compatible videocard...\r\n"
                         "Looking for 110Kb conventional memory...\r\n"
                         "Loading gfx...\r\n"
                         "\r\n"
                         "Press any key...$";

// The issue's closing text, printed on the cleared text screen.
const char ClosingText[] = ZX_ISSUE_CLOSING_TEXT "$";

const char MouseMessage[] = "FATAL ERROR: Mouse NOT installed!$";

const char XmsMessage[] = "\r\nFATAL ERROR: XMS DRIVER NOT FOUND! TRY USING HIMEM.SYS...$";

// Printed on the cleared text screen, as the video message is.
const char NotEnoughXmsMessage[] = "FATAL ERROR: NOT ENOUGH XMS MEMORY! 320Kb NEEDED...$";

const char ProgramFileMessage[] =
    "\r\nFATAL ERROR: " ZX_ISSUE_PROGRAM_FILE " NOT FOUND OR DAMAGED!$";

// Printed on the cleared text screen when the card can't give mode 101h.
const char VideoMessage[] =
    "FATAL ERROR: You videocard is NOT VESA compatible!\r\n"
    "             Try using a VESA emulator, like UNIVBE!$";

}  // namespace zx::app
