#pragma once

// Writes the headers that give the reader the issue's own numbers and
// texts: IssueLayout.h (the program file's name, the DataArea's offsets and
// sizes, the counts of contents pages, lines and articles) and IssueTexts.h
// (the start screen's title bar, the closing text and the program file's
// name as string literals).

#include <string>

#include "DataAreaPlan.h"
#include "Manifest.h"

namespace zx::pack {

std::string IssueLayoutSource(const Manifest& manifest, const DataAreaPlan& plan);

std::string IssueTextsSource(const Manifest& manifest);

// The title centred in the 80-column title bar, the odd space on the right.
std::string TitleBarOf(const std::string& title);

}  // namespace zx::pack
