// The spool gives back exactly the bytes appended, from memory or from its
// unnamed file, and a table spooled row by row prints exactly what a Table of
// the same rows prints.
#include "output/spool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output/io.h"
#include "output/style.h"
#include "output/table.h"
#include "support/file_size_limit.h"

namespace kt::output {
namespace {

using kt::testing::underAFileSizeLimit;

namespace fs = std::filesystem;

// Bytes of every value, NUL included, the same for the same seed.
std::string noise(std::size_t n, std::uint32_t seed) {
  std::string s(n, '\0');
  std::uint32_t x = seed;
  for (auto& c : s) {
    // One linear congruential step modulo 2^32, done by unsigned wraparound.
    x = x * 1664525u + 1013904223u;
    // The top eight bits are used because the low bits of such a generator repeat after short
    // periods.
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// Appends `total` bytes of noise in pieces whose sizes go round `sizes`;
// returns what was appended.
std::string fill(Spool& spool, std::size_t total, const std::vector<std::size_t>& sizes) {
  const std::string all = noise(total, 7);
  std::size_t at = 0;
  // The sizes go round the list. A 0 in it appends an empty piece and moves on, and the last piece
  // is cut to what is left.
  for (std::size_t i = 0; at < total; ++i) {
    const std::size_t n = std::min(sizes[i % sizes.size()], total - at);
    spool.append(std::string_view(all).substr(at, n));
    at += n;
  }
  return all;
}

// Drains a new reader in pieces of at most max bytes, none of them empty; next returns false at
// the end and leaves the piece cleared. Each call makes its own reader, so reading the same spool
// again starts from the first byte.
std::string readAll(Spool& spool, std::size_t max) {
  auto reader = spool.reader();
  std::string out, piece;
  while (reader.next(piece, max)) {
    EXPECT_LE(piece.size(), max);
    EXPECT_FALSE(piece.empty());
    out += piece;
  }
  EXPECT_TRUE(piece.empty());
  return out;
}

// Odd piece sizes around the 64 KiB the spool keeps in memory.
const std::vector<std::size_t> kOddSizes = {1, 7, 4093, 65535, 0, 65536, 65537, 131071, 3, 300007};

// Spools whose temporary files go to a directory of the test's own.
class SpoolTest : public ::testing::Test {
 protected:
  // Saves the caller's TMPDIR before pointing it at a fresh directory, so any file the spool makes
  // lands where openFiles looks and TearDown deletes.
  void SetUp() override {
    if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
    std::string pattern = (fs::temp_directory_path() / "kt-spool-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the name is read from pattern after the call; a
    // failure ends the test here.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("TMPDIR", dir_.c_str(), 1);
  }
  // TMPDIR is put back as it was, or unset if it was unset. remove_all takes an error code so a
  // failure cannot throw during teardown.
  void TearDown() override {
    if (oldTmp_) {
      ::setenv("TMPDIR", oldTmp_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The descriptors of this process open on a file in the test's directory.
  std::vector<std::string> openFiles() const {
    std::vector<std::string> out;
    // Each entry links to what the descriptor has open. A file with no name in the directory still
    // shows a target under it, which is how the tests see the spool's file while the directory
    // stays empty.
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const auto target = fs::read_symlink(e.path(), ec);
      // Links that cannot be read are skipped rather than failing the listing.
      if (!ec && target.string().starts_with(dir_ + "/")) out.push_back(e.path().string());
    }
    return out;
  }
  bool dirIsEmpty() const { return fs::is_empty(dir_); }

  std::string dir_;
  std::optional<std::string> oldTmp_;
};

// Includes an empty piece, an embedded NUL and bytes that are not UTF-8. The same bytes must come
// back with pieces capped at 64 KiB, 4 and 1, and no file may be opened.
TEST_F(SpoolTest, ASmallAmountStaysInMemory) {
  Spool spool;
  EXPECT_EQ(readAll(spool, 1 << 16), "");
  const std::string parts[] = {"abc", "", std::string("nul\0inside", 10), "\xff\xfe\n", "end"};
  std::string want;
  for (const auto& p : parts) {
    spool.append(p);
    want += p;
  }
  EXPECT_EQ(spool.size(), want.size());
  EXPECT_EQ(readAll(spool, 1 << 16), want);
  EXPECT_EQ(readAll(spool, 4), want);
  EXPECT_EQ(readAll(spool, 1), want);
  EXPECT_FALSE(spool.broken());
  EXPECT_TRUE(openFiles().empty());
}

// The file is created readable and writable by its owner only, and stat reaches it through the
// /proc link since it has no name in the directory.
TEST_F(SpoolTest, MovesToAnUnnamedFileAt64KiB) {
  Spool spool;
  const std::string first = noise(65535, 1);
  spool.append(first);
  EXPECT_TRUE(openFiles().empty()) << "65535 bytes are kept in memory";
  spool.append("x");
  const auto files = openFiles();
  ASSERT_EQ(files.size(), 1u) << "the 65536th byte moves the spool to its file";
  EXPECT_TRUE(dirIsEmpty()) << "the file is never linked into the directory";
  struct stat st {};
  ASSERT_EQ(::stat(files[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  spool.append("tail");
  EXPECT_EQ(readAll(spool, 1 << 16), first + "x" + "tail");
  // The size counts every byte appended, those from before the move included: 65535 + 1 + 4.
  EXPECT_EQ(spool.size(), 65540u);
}

// About 5 MiB is appended in pieces from kOddSizes and read four times, with caps below, at and
// above 64 KiB; each pass must give every byte. The inner scope ends the spool, so the check after
// it sees its file closed.
TEST_F(SpoolTest, SeveralMiBInOddPiecesComeBackWhole) {
  std::optional<std::string> want;
  {
    Spool spool;
    want = fill(spool, (5u << 20) + 12345, kOddSizes);
    EXPECT_EQ(spool.size(), want->size());
    EXPECT_EQ(openFiles().size(), 1u);
    EXPECT_TRUE(dirIsEmpty());
    for (std::size_t max :
         {std::size_t{1} << 16, std::size_t{1000}, std::size_t{65537}, std::size_t{1} << 22}) {
      SCOPED_TRACE(max);
      const std::string got = readAll(spool, max);
      ASSERT_EQ(got.size(), want->size());
      // On a mismatch only the offset of the first differing byte is printed, not megabytes of
      // noise.
      EXPECT_TRUE(got == *want) << "bytes differ from the first at "
                                << std::mismatch(got.begin(), got.end(), want->begin()).first -
                                       got.begin();
    }
    EXPECT_FALSE(spool.broken());
  }
  EXPECT_TRUE(openFiles().empty()) << "the file closes with the spool";
}

// read fills exactly n bytes or fails. The sizes cross 64 KiB boundaries and include 0, and the
// loop stops before a read would pass the end.
TEST_F(SpoolTest, ReadTakesExactSizesAcrossPieces) {
  Spool spool;
  const std::string want = fill(spool, 3u << 20, kOddSizes);
  auto reader = spool.reader();
  const std::size_t sizes[] = {4, 65536, 1, 65535, 131073, 7, 0, 250000};
  std::size_t at = 0;
  std::string buffer;
  for (std::size_t i = 0;; ++i) {
    const std::size_t n = sizes[i % std::size(sizes)];
    if (at + n > want.size()) break;
    buffer.assign(n, '?');
    ASSERT_TRUE(reader.read(buffer.data(), n)) << "at " << at << ", " << n << " bytes";
    ASSERT_TRUE(buffer == want.substr(at, n)) << "at " << at << ", " << n << " bytes";
    at += n;
  }
  // What is left, exactly, then nothing.
  const std::size_t left = want.size() - at;
  buffer.assign(left + 1, '?');
  ASSERT_TRUE(reader.read(buffer.data(), left));
  EXPECT_TRUE(buffer.substr(0, left) == want.substr(at));
  // At the very end a read of 0 bytes still succeeds, and one of 1 byte fails.
  EXPECT_TRUE(reader.read(buffer.data(), 0));
  EXPECT_FALSE(reader.read(buffer.data(), 1));
}

// Asking for more than remains fails rather than giving a short read, both for 10 bytes held in
// memory and for 200000 bytes in the file.
TEST_F(SpoolTest, ReadAsksForMoreThanIsLeft) {
  for (std::size_t total : {std::size_t{10}, std::size_t{200000}}) {
    Spool spool;
    const std::string want = fill(spool, total, {333});
    auto reader = spool.reader();
    std::string buffer(total + 5, '?');
    EXPECT_FALSE(reader.read(buffer.data(), total + 5)) << total;
  }
}

// With TMPDIR naming a directory that does not exist, no file can be made, so the spool keeps the
// whole MiB in memory without counting as broken.
TEST_F(SpoolTest, WithoutATemporaryDirectoryTheBytesStayInMemory) {
  ::setenv("TMPDIR", (dir_ + "/missing").c_str(), 1);
  Spool spool;
  const std::string want = fill(spool, 1u << 20, kOddSizes);
  EXPECT_TRUE(openFiles().empty());
  EXPECT_FALSE(spool.broken());
  EXPECT_TRUE(readAll(spool, 1 << 16) == want);
  EXPECT_TRUE(readAll(spool, 999) == want);
}

TEST_F(SpoolTest, AFileThatTakesNoMoreBytesBreaksTheSpool) {
  // EXPECT_EXIT runs this in a child process, so whatever underAFileSizeLimit changes ends with
  // it. The ten appends, 500000 bytes, must leave the spool broken, and the child reports the flag
  // on stderr for the pattern to match.
  EXPECT_EXIT(underAFileSizeLimit([] {
                Spool spool;
                for (int i = 0; i < 10; ++i) spool.append(std::string(50000, 'x'));
                auto reader = spool.reader();
                std::fprintf(stderr, "broken=%d\n", spool.broken() ? 1 : 0);
              }),
              ::testing::ExitedWithCode(0), "broken=1");
}

// Once the spool is broken, Print and PrintCards both return false and write nothing, so a table
// is printed whole or not at all.
TEST_F(SpoolTest, ABrokenSpoolPrintsNoTable) {
  EXPECT_EXIT(underAFileSizeLimit([] {
                SpooledTable table({"ID", "NAME"});
                for (int i = 0; i < 20000; ++i) table.AddRow({std::to_string(i), "name"});
                auto io = IO::buffered();
                const bool whole = table.Print(*io);
                auto cards = IO::buffered();
                const bool wholeCards = table.PrintCards(*cards);
                std::fprintf(stderr, "whole=%d printed=%zu cards whole=%d printed=%zu\n",
                             whole ? 1 : 0, io->outText().size(), wholeCards ? 1 : 0,
                             cards->outText().size());
              }),
              ::testing::ExitedWithCode(0), "whole=0 printed=0 cards whole=0 printed=0");
}

// ---- SpooledTable against Table ----------------------------------------------

constexpr ColorProfile kProfiles[] = {ColorProfile::Plain, ColorProfile::ANSI16,
                                      ColorProfile::ANSI256, ColorProfile::TrueColor};

// Names the profile in SCOPED_TRACE so a failure shows which profile differed.
std::string profileName(ColorProfile p) {
  switch (p) {
    case ColorProfile::Plain:
      return "plain";
    case ColorProfile::ANSI16:
      return "ansi16";
    case ColorProfile::ANSI256:
      return "ansi256";
    case ColorProfile::TrueColor:
      return "truecolor";
  }
  return "?";
}

// Both tables of the same rows, printed both ways under every profile.
void expectSamePrint(const std::vector<std::string>& headers,
                     const std::vector<std::vector<std::string>>& rows) {
  // Both tables get the same rows. Under each profile the table and card forms must match byte for
  // byte, and the spooled table may write nothing to the error stream.
  Table table = NewTable(headers);
  SpooledTable spooled(headers);
  for (const auto& row : rows) {
    table.AddRow(row);
    spooled.AddRow(row);
  }
  EXPECT_EQ(spooled.size(), rows.size());
  for (ColorProfile profile : kProfiles) {
    SCOPED_TRACE(profileName(profile));
    auto want = IO::buffered(profile);
    auto got = IO::buffered(profile);
    table.Print(*want);
    EXPECT_TRUE(spooled.Print(*got));
    // Compared with ==, and only the first 4000 bytes are shown on failure, so large outputs do
    // not flood the log.
    EXPECT_TRUE(got->outText() == want->outText()) << "table:\n"
                                                   << got->outText().substr(0, 4000) << "\nwant:\n"
                                                   << want->outText().substr(0, 4000);

    auto wantCards = IO::buffered(profile);
    auto gotCards = IO::buffered(profile);
    table.PrintCards(*wantCards);
    EXPECT_TRUE(spooled.PrintCards(*gotCards));
    EXPECT_TRUE(gotCards->outText() == wantCards->outText())
        << "cards:\n"
        << gotCards->outText().substr(0, 4000) << "\nwant:\n"
        << wantCards->outText().substr(0, 4000);
    EXPECT_EQ(got->errText() + gotCards->errText(), "");
  }
}

// The cases cover empty and ragged tables, "-" and empty cells, control characters, line breaks
// and tabs, wide characters and invalid UTF-8, and headers wider than any cell. The spooled table
// must agree with Table on every one.
TEST(SpooledTable, PrintsAsTableDoes) {
  const std::vector<std::string> headers = {"ID", "NAME", "NOTE"};
  struct Case {
    std::string name;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"no rows", headers, {}},
      {"no headers", {}, {{"a", "b"}, {}}},
      {"cells wider than their headers, cells beyond the headers, missing cells",
       headers,
       {{"1", "Ada"},
        {"22", "Grace Brewster Murray Hopper", "wider than its header", "beyond 1", "beyond 2"},
        {},
        {"333"}}},
      {"empty and \"-\" cells, which cards leave out",
       headers,
       {{"", "-", "x"}, {"-", "", ""}, {"--", " ", "- "}}},
      {"control characters",
       headers,
       {{"ctl\x01\x1b[31mred\x7f", "tab\there", "new\nline\r"},
        {"\xc2\x9b"
         "csi",
         "\xe2\x80\xae"
         "rtl",
         "bell\a"}}},
      {"line feeds, tabs and CRLF line ends in headers and cells",
       {"ID", "FULL\tNAME", "NOTE\n"},
       {{"a\r\nb", "Ann\nLee", "\t"}, {"\n", "-", "x\ty\r\n"}}},
      {"wide characters and bytes that are not UTF-8",
       {"名前", "ÉTAT", "😀"},
       {{"日本語のテキスト", "café", "emoji 😀😀"}, {"\xff bad", "\xe2\x82", "ok"}}},
      {"headers wider than every cell", {"IDENTIFIER", "DISPLAY NAME"}, {{"1", "a"}, {"2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectSamePrint(c.headers, c.rows);
  }
}

TEST(SpooledTable, ThousandsOfRowsThroughTheFile) {
  std::vector<std::vector<std::string>> rows;
  // Rows enough to take the spool to its file. The cells vary in width, with "-" cells, empty
  // cells and multi-byte text among them.
  for (int i = 0; i < 3000; ++i) {
    rows.push_back({"m" + std::to_string(i), "Member " + std::string(i % 17, 'x'),
                    i % 3 == 0 ? "-" : "unit " + std::to_string(i * 7919 % 1000),
                    i % 5 == 0 ? "" : "café ☕"});
  }
  // The widest cells come last; a cell beyond the headers, never printed, is
  // longer than a piece the spool is read in.
  rows.push_back({"last", std::string(80, 'w'), "end", "", std::string(70000, 'b')});
  // A row after the longest cell checks that reading carries on correctly past it.
  rows.push_back({"after", "", std::string(120, 'n'), "4", "beyond"});
  expectSamePrint({"ID", "NAME", "UNIT", "NOTE"}, rows);
}

}  // namespace
}  // namespace kt::output
