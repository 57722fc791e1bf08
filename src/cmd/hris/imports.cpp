// kt hris imports list, get and upload: the member CSV imports.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/hris/flags.h"
#include "cmd/hris/hris.h"
#include "cmd/hris/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "core/file.h"
#include "core/text.h"
#include "core/utf8.h"
#include "output/print.h"

namespace kt::cmd {

// Traces: "C:\data\members.csv" loses its drive, then its text up to the last '\', giving
// "members.csv". "exports/" becomes "exports". "C:" leaves an empty base and is returned whole.
// "", "/" and "///" all give "".
std::string csvImportFilename(std::string_view filenameFlag, std::string_view path) {
  // A non-blank --filename wins over the path, so " members.csv " records "members.csv".
  const std::string_view given = core::trimSpace(filenameFlag);
  if (!given.empty()) return std::string(given);
  const auto separator = [](char c) { return c == '/' || c == '\\'; };
  std::string_view p = path;
  while (!p.empty() && separator(p.back())) p.remove_suffix(1);
  std::string_view rest = p;
  // A drive needs an ASCII letter followed by ':', so "1:x.csv" keeps its first two characters.
  const bool drive = rest.size() >= 2 && rest[1] == ':' &&
                     ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
  if (drive) rest.remove_prefix(2);
  // find_last_of treats '/' and '\' alike, so mixed paths such as "a\b/c.csv" give "c.csv".
  const std::size_t cut = rest.find_last_of("/\\");
  const std::string_view base = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
  // Only a drive ("C:", which is a file name where there are no drives) keeps its text.
  return std::string(base.empty() ? p : base);
}

// Reads the whole file before checking it, so the check sees every byte. A read failure keeps the
// underlying error under the "reading <path>" prefix.
Result<std::string> readMembersCSV(const std::string& path) {
  auto content = core::readFile(path);
  if (!content) return wrap(fmt::format("reading {}", path), std::move(content).error());
  // The platform reads the file as UTF-8 text; any other encoding would reach
  // it with its non-ASCII letters replaced, so such a file is refused whole.
  const std::size_t bad = core::firstInvalidUTF8(*content);
  if (bad != std::string::npos) {
    // The cast to unsigned char keeps bytes above 0x7F from printing as negative values; {:02X}
    // gives two upper-case hex digits. The offset counts from 0.
    return Error(fmt::format(
        "{} is not valid UTF-8: invalid byte 0x{:02X} at byte offset {} \u2014 save the file as "
        "UTF-8 and upload it again",
        path, static_cast<unsigned char>((*content)[bad]), bad));
  }
  return content;
}

namespace hris {

// Kept outside the anonymous namespace because newHrisCommand sets it as the imports subgroup's
// long text.
const std::string_view kImportsLong =
    R"(Manage the member CSV imports of the active organization. A CSV import is one
uploaded member file: uploading stages the file, and the next sync run applies
it.

EXAMPLES
       List the imports:

          kt hris imports list

       Upload a member file, then apply it:

          kt hris imports upload ./members.csv
          kt hris start)";

namespace {

// Long help of `imports list`; --output is not declared by importsListCommand.
constexpr std::string_view kListLong =
    R"(List the member CSV imports of the active organization, newest first, with
each import's status, file name, row count and the time it was fetched.

EXAMPLES
       List the imports:

          kt hris imports list

       Print them as JSON:

          kt hris imports list --output json)";

constexpr std::string_view kGetLong =
    R"(Show one member CSV import. Without an argument, the most recent import of
the organization is shown.

EXAMPLES
       Show the latest import:

          kt hris imports get

       Show one import:

          kt hris imports get <import-id>)";

constexpr std::string_view kUploadLong =
    R"(Upload a member CSV. The file is read locally and sent as the import payload;
the answer reports the accepted row count and any warnings raised while
parsing. Uploading stages the data: run 'kt hris start' to apply it. The file
must be UTF-8 text.

Requires: system_administrator or people_operations role.

OPTIONS
       --filename <name> (string)
          The file name recorded against the import. Default: the base name of
          the uploaded file.

EXAMPLES
       Upload a member file:

          kt hris imports upload ./members.csv

       Record another file name:

          kt hris imports upload ./export-2024-06.csv --filename members.csv)";

// Builds the list request from the list parameters that listParams takes from r, and hands
// listRecords the org-bound ListMembersCSVImports call with its view.
Status runHrisImportsList(RunContext& r) {
  api::ListMembersCSVImportsParams request;
  request.ListParams = listParams(r);
  const ListView<api::MembersCSVImport> view{
      .fetching = "fetching CSV imports",
      .parsing = "parsing CSV imports",
      .empty = "No member CSV imports found.",
      .headers = {"ID", "STATUS", "FILENAME", "ROWS", "FETCHED", "UPLOADED"},
      .row =
          [](const api::MembersCSVImport& i) {
            // Filename, RowCount and FetchedAt go through orDash, since they may be absent. ID,
            // Status and InsertedAt are shown as they come.
            return std::vector<std::string>{
                i.ID,        i.Status, orDash(i.Filename), orDash(i.RowCount), orDash(i.FetchedAt),
                i.InsertedAt};
          },
      .count = "{} import(s)",
  };
  return listRecords(r, request, inOrg(r, &api::Client::ListMembersCSVImports), view);
}

Status runHrisImportsGet(RunContext& r) {
  // No argument leaves the ID out, and the platform answers with the latest import.
  api::GetMembersCSVImportParams request;
  // atMost(1) allows the argument to be left out.
  request.ImportID = r.arg();
  return showAnswer(r, r.api().GetMembersCSVImport(r.org, request), "fetching CSV import",
                    [&](const api::MembersCSVImport& i) {
                      const auto& io = r.io();
                      output::Section(io, "Member CSV Import");
                      output::KeyValue(io, "ID", i.ID);
                      output::KeyValue(io, "Status", i.Status);
                      output::KeyValue(io, "Filename", orDash(i.Filename));
                      output::KeyValue(io, "Rows", orDash(i.RowCount));
                      output::KeyValue(io, "Fetched At", orDash(i.FetchedAt));
                      output::KeyValue(io, "Uploaded By", orDash(i.UploadedByAccountID));
                      output::KeyValue(io, "Uploaded At", i.InsertedAt);
                      io.writeOut("\n");
                    });
}

// The file is read and checked for UTF-8 before any platform call, so a file that cannot be read
// or is not UTF-8 is never uploaded.
Status runHrisImportsUpload(RunContext& r) {
  const std::string& path = r.arg();
  auto content = readMembersCSV(path);
  if (!content) return std::move(content).error();
  api::UploadMembersCSVImportParams request;
  // The file content is moved into the request rather than copied; content is not used after this
  // line.
  request.CSVContent = std::move(*content);
  // The recorded name comes from --filename when it is non-blank, else from the path. For example,
  // ./export.csv records "export.csv".
  request.Filename = csvImportFilename(r.value(kFilename), path);
  return showAnswer(r, r.api().UploadMembersCSVImport(r.org, request), "uploading member CSV",
                    [&](const api::MembersCSVImportResult& result) {
                      output::Success(r.io(), fmt::format("Import {} created \u2014 {} row(s)",
                                                          result.ImportID, result.RowCount));
                      // Warnings is optional; when present, each one is printed as its own warning
                      // line after the success line.
                      if (result.Warnings) {
                        for (const auto& warning : *result.Warnings) output::Warn(r.io(), warning);
                      }
                      // Printed on every successful upload, because uploading only stages the data
                      // until a sync run.
                      output::Muted(r.io(), "Run 'kt hris start' to apply the import");
                    });
}

}  // namespace

Subcommand importsListCommand() {
  return {.use = "list",
          .shortText = "List member CSV imports",
          .longText = kListLong,
          .run = runHrisImportsList};
}

// atMost(1) allows `imports get` with no argument, which runHrisImportsGet relies on for the
// latest import.
Subcommand importsGetCommand() {
  return {.use = "get [import-id]",
          .shortText = "Get one member CSV import",
          .longText = kGetLong,
          .args = atMost(1),
          .run = runHrisImportsGet};
}

// exactly(1) lets runHrisImportsUpload take r.arg() as the CSV path unchecked. --filename is
// declared without a rule, so an empty value falls back to the path.
Subcommand importsUploadCommand() {
  return {.use = "upload <csv-file>",
          .shortText = "Upload a member CSV",
          .longText = kUploadLong,
          .args = exactly(1),
          .flags = {flag(kFilename, "filename to record against the import")},
          .run = runHrisImportsUpload};
}

}  // namespace hris
}  // namespace kt::cmd
