// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A link that opens the game's page on a series: the site's address, then the series
// text itself, deflated and written in base64url, in the address's fragment, which a
// browser keeps to itself, so that no server ever sees the series.
#include <cstddef>
#include <optional>
#include <string>

namespace zorvana::tools {

// The fragment's names: the series, and the teacher's order.
inline constexpr const char* kSeriesField = "series=";
inline constexpr const char* kInOrderField = "order=file";

// `site` without a fragment of its own (one there is dropped).
std::string shareLink(const std::string& site, const std::string& seriesText, bool inOrder);

// The series text a link carries, or nothing for a link that carries none, is damaged,
// or would give more than `mostBytes`.
std::optional<std::string> seriesOfLink(const std::string& link, std::size_t mostBytes);

}  // namespace zorvana::tools
