// kt accomplishments get: one entry with its content and enrichment.
#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client.h"
#include "cmd/accomplishments/accomplishments.h"
#include "cmd/accomplishments/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"

namespace kt::cmd {

// Prints fixed fields in a set order, writing a dash where a field may be absent. A second block
// of enrichment fields is added only when the entry carries Meta.
void printAccomplishmentEntry(const output::IO& io, const identity::AccomplishmentEntry& entry) {
  const entryKV kv = newEntryKV();
  io.writeOut("\n");
  kv.print(io, "title", entry.TitleOrDash());
  kv.print(io, "id", entry.ID);
  kv.print(io, "member_id", entry.MemberID);
  kv.print(io, "category", entry.CategoryOrDash());
  kv.print(io, "entry_date", entry.EntryDateOrDash());
  kv.print(io, "created", orDash(entry.InsertedAt));
  kv.print(io, "updated", orDash(entry.UpdatedAt));
  kv.print(io, "content", entry.Content);
  // An entry that has not been enriched has no Meta, so its view ends after the content.
  if (entry.Meta) {
    const identity::EntryMeta& meta = *entry.Meta;
    io.writeOut("\n");
    // Quality and word count are printed whenever Meta exists; the descriptive fields below are
    // printed only when they have a value.
    kv.print(io, "enrichment.quality", entry.QualityLabel());
    kv.print(io, "enrichment.word_count", meta.WordCountLabel());
    // The descriptive fields of the enrichment, each only when it has a value.
    const std::pair<std::string_view, std::string> described[] = {
        {"enrichment.sentiment", meta.EntrySentiment},
        {"enrichment.intent", meta.EntryIntent},
        {"enrichment.work_type", meta.WorkType},
        {"enrichment.work_role", meta.WorkRole},
        {"enrichment.complexity", meta.WorkComplexity},
        {"enrichment.impact", meta.WorkImpact},
        {"enrichment.novelty", meta.WorkNovelty},
        {"enrichment.character_traits", fmt::format("{}", fmt::join(meta.CharacterTraits, ", "))},
        {"enrichment.competencies", fmt::format("{}", fmt::join(meta.CompetencyMatches, ", "))},
        {"enrichment.job_alignment", meta.JobTitleAlignment},
    };
    // An empty traits or competencies list joins to "", so it is skipped just like an empty
    // string.
    for (const auto& [key, value] : described) {
      if (!value.empty()) kv.print(io, key, value);
    }
  }
  io.writeOut("\n");
}

namespace accomplishments {
namespace {

constexpr std::string_view kGetLong =
    R"(Show one accomplishment entry in a describe-style view: title, member,
category, dates and the full content, then the AI-enriched fields (quality
score and word count) when the entry has been enriched.

EXAMPLES
       Show an entry:

          kt accomplishments get <entry-id>

       Print the entry as JSON:

          kt accomplishments get <entry-id> --output json)";

// The one positional argument is the entry ID. showRecord gets the fetch result, the two error
// contexts and the printer used for the non-JSON form.
Status runAccGet(RunContext& r) {
  api::GetEntryParams request;
  request.EntryID = r.arg();
  return showRecord<identity::AccomplishmentEntry>(
      r, r.api().GetEntry(r.org, request), "fetching entry", "parsing entry", JSONForm::Display,
      [&](const identity::AccomplishmentEntry& e) { printAccomplishmentEntry(r.io(), e); });
}

}  // namespace

// exactly(1) declares the single required entry ID that runAccGet reads with r.arg().
Subcommand getCommand() {
  return {.use = "get <entry-id>",
          .shortText = "Get a specific accomplishment entry",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runAccGet};
}

}  // namespace accomplishments
}  // namespace kt::cmd
