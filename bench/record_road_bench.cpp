// The record road of a list command, for one page of 100 members as the fake
// platform serves them (bench/members-page.json, written by
// bench/members_page.py): the answer text read into the list envelope, each
// API record converted into its display record, and the display records
// written as the indented document --output json prints. Each step alone, then
// the three together. Bytes processed are the page text's, so every step reads
// in MB/s of answer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"
#include "api/organizations.h"
#include "cmd/kit/lists.h"
#include "core/json_record.h"
#include "identity/identity.h"

namespace {

namespace json = kt::core::json;

using Page = kt::api::APIListResponse<kt::api::Member>;
using Display = kt::identity::Member;

constexpr std::size_t kMembers = 100;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "record_road_bench: %s\n", message.c_str());
  std::exit(1);
}

// The page text without the file's closing newline.
std::string readPageText() {
  const std::string path = std::string(KT_SOURCE_DIR) + "/bench/members-page.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  while (!page.empty() && (page.back() == '\n' || page.back() == '\r')) page.pop_back();
  if (page.empty()) fail(path + " is empty");
  return page;
}

const std::string& pageText() {
  static const std::string text = readPageText();
  return text;
}

// As the client reads every answer (ClientCore::doRequest).
kt::Status readPage(std::string_view text, Page& page) {
  return json::decode(text, page, kt::api::kAnswerReading);
}

// As the list commands convert a page: one display record per API record,
// each through transcode.
kt::Status convertPage(const Page& page, std::vector<Display>& records) {
  records.resize(page.Data.size());
  for (std::size_t i = 0; i < page.Data.size(); ++i) {
    if (auto st = kt::cmd::transcode(page.Data[i], records[i]); !st) return st;
  }
  return {};
}

// Everything the benchmarks rely on, checked once before any timing: the page
// reads into 100 members and is the only page, every display record carries
// its API record's identity, and the written document reads back as the same
// members.
struct Prepared {
  Page page;
  std::vector<Display> records;
};

const Prepared& prepared() {
  static const Prepared p = [] {
    Prepared out;
    if (auto st = readPage(pageText(), out.page); !st) fail("reading the page: " + st.error().message());
    if (out.page.Data.size() != kMembers) {
      fail("the page holds " + std::to_string(out.page.Data.size()) + " members, expected " +
           std::to_string(kMembers));
    }
    if (!out.page.Pagination || out.page.Pagination->Page != 1 || out.page.Pagination->PageNext) {
      fail("the page's pagination is not that of page 1 of 1");
    }
    if (auto st = convertPage(out.page, out.records); !st) {
      fail("converting the page: " + st.error().message());
    }
    for (std::size_t i = 0; i < kMembers; ++i) {
      const auto& from = out.page.Data[i];
      const auto& to = out.records[i];
      if (from.ID.empty() || to.ID != from.ID) fail("display record " + std::to_string(i) + " lost its ID");
      if (!from.Account || !to.Account || to.Account->FullName != from.Account->FullName ||
          to.Account->FullName.empty()) {
        fail("display record " + from.ID + " lost its account name");
      }
      if (!from.OrganizationUnit || !to.OrganizationUnit ||
          to.OrganizationUnit->Name != from.OrganizationUnit->Name) {
        fail("display record " + from.ID + " lost its org unit");
      }
      if (from.Jobs.empty() || to.Jobs.size() != from.Jobs.size() ||
          to.Jobs.front().Title != from.Jobs.front().Title) {
        fail("display record " + from.ID + " lost its jobs");
      }
    }
    auto document = json::encode(out.records, true);
    if (!document) fail("writing the records: " + document.error().message());
    if (!document->starts_with("[\n  {")) fail("the written document is not indented");
    std::vector<Display> back;
    if (auto st = json::decode(*document, back); !st) {
      fail("reading the written document back: " + st.error().message());
    }
    if (back.size() != kMembers) fail("the written document does not hold every member");
    for (std::size_t i = 0; i < kMembers; ++i) {
      if (back[i].ID != out.records[i].ID) fail("the written document lost member " + out.records[i].ID);
    }
    return out;
  }();
  return p;
}

void countPage(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kMembers));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pageText().size()));
}

// The three steps of the road, each giving a failure message or nullptr.
const char* readStep(Page& page) {
  if (!readPage(pageText(), page) || page.Data.size() != kMembers) return "reading the page failed";
  return nullptr;
}

const char* convertStep(const Page& page, std::vector<Display>& records) {
  return convertPage(page, records) ? nullptr : "converting the page failed";
}

const char* writeStep(const std::vector<Display>& records) {
  auto document = json::encode(records, true);
  if (!document) return "writing the records failed";
  benchmark::DoNotOptimize(document);
  return nullptr;
}

// Times one pass over the page (step gives a failure message or nullptr),
// after the checks of prepared().
template <class Step>
void timePage(benchmark::State& state, Step step) {
  prepared();
  for (auto _ : state) {
    if (const char* failed = step()) {
      state.SkipWithError(failed);
      break;
    }
  }
  countPage(state);
}

// (a) The answer text read into the list envelope.
void BM_ReadMembersPage(benchmark::State& state) {
  timePage(state, [] {
    Page page;
    const char* failed = readStep(page);
    benchmark::DoNotOptimize(page);
    return failed;
  });
}
BENCHMARK(BM_ReadMembersPage);

// (b) Each API record of the page converted into a display record.
void BM_ConvertMembersPage(benchmark::State& state) {
  timePage(state, [] {
    std::vector<Display> records;
    const char* failed = convertStep(prepared().page, records);
    benchmark::DoNotOptimize(records);
    return failed;
  });
}
BENCHMARK(BM_ConvertMembersPage);

// (c) The display records written as the indented JSON document.
void BM_WriteMembersJSON(benchmark::State& state) {
  timePage(state, [] { return writeStep(prepared().records); });
}
BENCHMARK(BM_WriteMembersJSON);

// (d) The whole road for the page: read, convert, write.
void BM_MembersPageRoad(benchmark::State& state) {
  timePage(state, []() -> const char* {
    Page page;
    std::vector<Display> records;
    if (const char* failed = readStep(page)) return failed;
    if (const char* failed = convertStep(page, records)) return failed;
    return writeStep(records);
  });
}
BENCHMARK(BM_MembersPageRoad);

}  // namespace

BENCHMARK_MAIN();
