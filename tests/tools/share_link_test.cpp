// SPDX-License-Identifier: GPL-2.0-or-later
// The link a teacher shares: the series text itself in the fragment, read back whole,
// and nothing read back from a damaged or oversized one.
#include "tools/share_link.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/puzzle_tool.h"
#include "tools/tool_test_folder.h"

namespace zorvana::tools {
namespace {

// Makes links with shareLink and reads them back with seriesOfLink, first directly and then
// through the tool's link command. The direct tests cover the round trip, the link's length and
// the links that must be refused. The command tests use files put in a test folder and check the
// exit code along with what is printed to out_ and err_.
TEST(ShareLink, CarriesTheSeriesInItsFragmentAndBackWhole) {
  const std::string lesson = "# Colours\nVERDE  green\nNEGRO  black\nROSAS  roses\n";
  const std::string link = shareLink("https://school.example/spanish/#old", lesson, false);
  EXPECT_EQ(link.rfind("https://school.example/spanish/#series=", 0), 0U) << link;
  // With the last argument false nothing follows the series, so the search can run from the first
  // '=' to the end of the link.
  EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_",
                                   link.find('=') + 1),
            std::string::npos)
      << "only letters an address carries as they are";
  EXPECT_EQ(seriesOfLink(link, 1 << 20), lesson);
  EXPECT_NE(shareLink("https://school.example/", lesson, true).find("&order=file"), std::string::npos);
  // A long series is shorter in the link than as text.
  std::string longSeries;
  for (int i = 0; i < 400; ++i) longSeries += "GATOS  cats " + std::to_string(i) + "\n";
  // The text is 6290 characters, so the link must stay under 1572, which takes compression.
  EXPECT_LT(shareLink("https://s/", longSeries, false).size(), longSeries.size() / 4);
}

TEST(ShareLink, ADamagedOrOversizedLinkGivesNothing) {
  const std::string link = shareLink("https://s/", std::string(100000, 'A'), false);
  EXPECT_FALSE(seriesOfLink(link, 99999)) << "more than the limit once inflated";
  EXPECT_TRUE(seriesOfLink(link, 100000));
  // The cut link inflates to far less than 1 << 20, so the damage refuses it, not the limit. AAAA
  // uses only allowed letters and must still fail.
  const std::string cases[] = {"https://s/", "https://s/#other=1", "https://s/#series=@@@",
                               link.substr(0, link.size() - 3), "https://s/#series=AAAA"};
  for (const std::string& damaged : cases) EXPECT_FALSE(seriesOfLink(damaged, 1 << 20)) << damaged;
}

using LinkCommandTest = ToolTestFolder;

TEST_F(LinkCommandTest, PrintsTheLinkOfASoundSeriesAndRefusesAFaultyOne) {
  put("lesson.txt", "VERDE  green\nNEGRO  black\n");
  ASSERT_EQ(run({"link", path("lesson.txt"), "https://school.example/", "--in-order"}), kSuccess)
      << err_.str();
  const std::string printed = out_.str();
  ASSERT_EQ(printed.back(), '\n');
  // The newline is taken off, but &order=file stays on and must not end up in the series.
  EXPECT_EQ(seriesOfLink(printed.substr(0, printed.size() - 1), 1 << 20), "VERDE  green\nNEGRO  black\n");
  EXPECT_TRUE(printed.ends_with("&order=file\n"));

  // Six letters, where an answer has five.
  put("faulty.txt", "VERDES  green\n");
  EXPECT_EQ(run({"link", path("faulty.txt"), "https://school.example/"}), kFaultyFile);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find("no link made"), std::string::npos) << err_.str();
  EXPECT_EQ(run({"link", path("lesson.txt"), "school.example"}), kWrongUsage);
}

}  // namespace
}  // namespace zorvana::tools
