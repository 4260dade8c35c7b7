#pragma once

// What the page must know of the keys before it hands a keydown on, as a
// JSON object it is given when the reader starts: which places the
// program gets a key for ("readerKeys", KeyboardEvent.code names) and which
// modifier with which place is one of the face's own keys ("faceKeys",
// "Alt+Enter": "fullScreen"). The page keeps the browser's default action
// for every other key, and for a face key it does not act on itself.
// Both come from the one key table and the one key translation.

#include <string>

namespace zx::web {

std::string PageKeysJson();

}  // namespace zx::web
