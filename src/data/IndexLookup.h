#pragma once

// Lookups over the index tables, all by 1-based numbers: contents
// pages, entries on a page, articles and article pages. Numbers outside the
// tables are brought inside them, so no lookup reads past a table.

#include <cstdint>

#include "data/IssueTables.h"

namespace zx::data {

// Sum of the entry counts of contents pages 1 to page - 1.
std::uint8_t EntriesBefore(std::uint8_t contentsPage);

// Index in the ContentsText of the first line of a contents page, and its
// byte offset (67 bytes a line).
std::uint16_t ContentsPageFirstLine(std::uint8_t contentsPage);
std::uint16_t ContentsPageTextOffset(std::uint8_t contentsPage);

std::uint8_t ContentsPageLines(std::uint8_t contentsPage);
std::uint8_t ContentsPageEntries(std::uint8_t contentsPage);

// Line index, within its page (from 0), of entry `entry` of a contents page.
std::uint8_t EntryLineIndex(std::uint8_t contentsPage, std::uint8_t entry);

// The ArticleNumber of entry `entry` of a contents page.
std::uint8_t ArticleNumberOf(std::uint8_t contentsPage, std::uint8_t entry);

// The low byte of the article's PageCountTable word.
std::uint8_t ArticlePageCountOf(std::uint8_t article);

std::uint16_t SaveLengthOf(std::uint8_t article);

// The article's ArticleRecord: its offset in the ArticleBlob, and the stored
// length of page k (1 to 26).
const std::uint8_t* ArticleRecordOf(std::uint8_t article);
std::uint32_t ArticleOffsetOf(std::uint8_t article);
std::uint32_t ArticlePageLength(std::uint8_t article, std::uint8_t page);

// Where page `page` of the article begins, counted from its first byte: the
// sum of the lengths of pages 1 to page - 1, each taken as its low 16 bits and
// added in 16 bits. A record has 26 length slots, so page 27 is the last
// whose start it can give; later pages give page 27's start.
std::uint16_t ArticlePageStart(std::uint8_t article, std::uint8_t page);

}  // namespace zx::data
