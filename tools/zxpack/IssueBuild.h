#pragma once

// One run of the packer over the issue's sources: the manifest, the contents,
// the articles, the font and the five pictures become the DataArea of
// ZANDREX.EXE and the reader's tables, in memory. Nothing is written here.
// The DOS program, compiled with the tables, joins the DataArea later.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "ArticleLayout.h"
#include "Diagnostics.h"
#include "IssueTables.h"
#include "Manifest.h"

namespace zx::pack {

struct BuildOptions {
    std::filesystem::path issueDir = "issue";
    // Fill missing sources with stand-ins (blank articles and pictures, empty
    // glyphs, spacer and placeholder contents lines), each with a warning.
    bool draft = false;
};

struct ArticleReport {
    int number = 0;
    std::uint32_t stored = 0;
    bool drafted = false;
    std::vector<PageReport> pages;
};

struct PictureReport {
    std::string name;
    std::uint64_t minimal = 0;   // smallest encoding of the pixel data
    std::uint32_t dataSize = 0;  // what the slot holds
    bool drafted = false;
};

struct IssueBuild {
    // The manifest, with what it leaves open of each article's figures filled
    // in from the article's text.
    Manifest manifest;
    IssueTables tables;
    std::vector<std::uint8_t> dataArea;  // what ZANDREX.EXE holds from DataAreaBase on
    std::vector<ArticleReport> articles;
    std::vector<PictureReport> pictures;
};

// An article's file in the issue's articles folder: 01.txt for article 1.
std::string ArticleFileName(int number);

bool BuildIssue(const BuildOptions& options, IssueBuild& out, Diagnostics& diagnostics);

// The build report: per article and page the bytes of text and padding.
void PrintReport(const IssueBuild& build, std::ostream& out);

}  // namespace zx::pack
