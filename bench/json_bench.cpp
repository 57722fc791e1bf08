// Reading and writing a list answer of 100 member-shaped records: the work
// every list command does per page.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "api/common.h"

namespace {

namespace json = kt::core::json;

// Nested record carried as the optional org_unit of Member; its key table maps ID to "id" and Name
// to "name".
struct Unit {
  std::string ID;
  std::string Name;
  // The table is a function-local static, so it is built once, on first use, and every later call
  // returns the same object.
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&Unit::ID>("id"), json::field<&Unit::Name>("name"));
    return f;
  }
};

// One record mixes strings, 64-bit integers, a bool, optionals, a string vector, a nested optional
// record and a double, so a single pass exercises each kind of field the encoder and decoder
// handle.
struct Member {
  std::string ID;
  std::string AccountID;
  std::string OrganizationID;
  std::string FirstName;
  std::string LastName;
  std::string Email;
  std::string Title;
  std::int64_t Status = 0;
  std::int64_t EmployeeNumber = 0;
  bool IsActive = false;
  std::optional<std::string> ManagerID;
  std::vector<std::string> Roles;
  std::optional<Unit> OrgUnit;
  std::string CreatedAt;
  std::string UpdatedAt;
  double Tenure = 0;
  static const json::Fields& jsonFields() {
    // Only title, employee_number and tenure_years carry json::omitEmpty; every other key is
    // listed plainly.
    static const json::Fields f = json::fields(
        json::field<&Member::ID>("id"), json::field<&Member::AccountID>("account_id"),
        json::field<&Member::OrganizationID>("organization_id"),
        json::field<&Member::FirstName>("first_name"), json::field<&Member::LastName>("last_name"),
        json::field<&Member::Email>("email"), json::field<&Member::Title>("title", json::omitEmpty),
        json::field<&Member::Status>("status"),
        json::field<&Member::EmployeeNumber>("employee_number", json::omitEmpty),
        json::field<&Member::IsActive>("is_active"), json::field<&Member::ManagerID>("manager_id"),
        json::field<&Member::Roles>("roles"), json::field<&Member::OrgUnit>("org_unit"),
        json::field<&Member::CreatedAt>("created_at"),
        json::field<&Member::UpdatedAt>("updated_at"),
        json::field<&Member::Tenure>("tenure_years", json::omitEmpty));
    return f;
  }
};

using Envelope = kt::api::APIListResponse<Member>;
// The decode benchmark checks the decoded record count against this value, and both counters
// multiply by it.
constexpr int kRecords = 100;

// Builds the same 100 records on every call, so the read and write benchmarks see identical data.
Envelope makeEnvelope() {
  Envelope e;
  for (int i = 0; i < kRecords; ++i) {
    Member m;
    m.ID = "mem_" + std::to_string(100000 + i);
    m.AccountID = "acc_" + std::to_string(500000 + i);
    m.OrganizationID = "org_7f3a9c2e";
    // Every 7th first name holds the non-ASCII "ë", so multi-byte UTF-8 passes through the writer
    // and reader.
    m.FirstName = i % 7 == 0 ? "Zoë" : "Ada";
    m.LastName = "Lovelace-" + std::to_string(i);
    m.Email = "ada." + std::to_string(i) + "@example.com";
    // Every 3rd title holds '&', '<' and '>', so those characters go through the writer and
    // reader.
    m.Title = i % 3 == 0 ? "R&D <Lead>" : "Engineer";
    m.Status = i % 4;
    // The base is 2^53+1, above the largest integer a double holds exactly, so the integer must
    // pass through without a double in between.
    m.EmployeeNumber = 9007199254740993LL + i;
    m.IsActive = i % 5 != 0;
    // Record 0 keeps ManagerID unset; for example, i = 25 gives "mem_100002" (100000 + 25/10).
    if (i > 0) m.ManagerID = "mem_" + std::to_string(100000 + i / 10);
    m.Roles = {"member", i % 10 == 0 ? "manager" : "people_operations"};
    m.OrgUnit = Unit{"unit_" + std::to_string(i % 8), "Platform Engineering"};
    m.CreatedAt = "2024-03-01T09:30:00Z";
    m.UpdatedAt = "2025-01-15T17:45:12.123456Z";
    // Fractional tenures such as 1.625 at i = 1 and 2.0 at i = 4.
    m.Tenure = 1.5 + i / 8.0;
    e.Data.push_back(std::move(m));
  }
  e.Pagination = kt::api::Pagination{2, 100, 5, 3, 432};
  return e;
}

// Encoded once, outside any timing; a failure prints the error and aborts rather than letting the
// read benchmark time a bad input.
std::string encodedEnvelope() {
  auto text = json::encode(makeEnvelope());
  if (!text) {
    std::fprintf(stderr, "encoding failed: %s\n", text.error().message().c_str());
    std::abort();
  }
  return *text;
}

// Each iteration decodes into a fresh Envelope with the same kAnswerReading options used for
// answers, and checks that all 100 records arrived.
void BM_ReadListEnvelope(benchmark::State& state) {
  const std::string text = encodedEnvelope();
  for (auto _ : state) {
    Envelope e;
    auto st = json::decode(text, e, kt::api::kAnswerReading);
    if (!st || e.Data.size() != kRecords) state.SkipWithError("reading failed");
    benchmark::DoNotOptimize(e);
  }
  // Items count records and bytes count the encoded text, so the report shows records per second
  // and MB/s of JSON.
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadListEnvelope);

// Holds size from the last iteration; every pass encodes the same envelope, so any iteration gives
// the same length.
void BM_WriteListEnvelope(benchmark::State& state) {
  const Envelope e = makeEnvelope();
  std::size_t size = 0;
  for (auto _ : state) {
    auto text = json::encode(e);
    if (!text) state.SkipWithError("writing failed");
    size = text->size();
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WriteListEnvelope);

// The pretty-printed form (second argument true); only items are reported, because the indented
// length is not recorded.
void BM_WriteListEnvelopeIndented(benchmark::State& state) {
  const Envelope e = makeEnvelope();
  for (auto _ : state) {
    auto text = json::encode(e, true);
    if (!text) state.SkipWithError("writing failed");
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteListEnvelopeIndented);

}  // namespace

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
