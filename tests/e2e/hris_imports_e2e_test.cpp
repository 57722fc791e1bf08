// kt hris imports as a user meets it: listing and reading the member CSV
// imports, and uploading a member file read from disk.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hris_fixture.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The canned upload answer: the ✓ line takes its import id and row count, and each warning becomes
// a ⚠ line of its own, in order.
constexpr char kUploaded[] = R"({"data":{"import_id":"imp-9","row_count":2,
  "warnings":["row 3: unknown team \"Ops\"","row 4: missing email"]}})";

// Each test writes its CSV files under the runner's home and runs commands under "hris imports".
class HrisImportsTest : public HrisFixture {
 protected:
  // Writes bytes to a file below the runner's home and gives its path.
  std::string writeFile(const std::string& name, const std::string& bytes) const {
    // Names may hold subdirectories, such as "exports/members.csv", so the path is joined under
    // the home rather than used bare.
    const std::string path = kt.home() + "/" + name;
    // The parent directories are made first; without them the stream could not open and the upload
    // would see a missing file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps CR LF and every other byte exactly as given, so the expected bodies can be
    // compared byte for byte.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  KtResult imports(const std::vector<std::string>& args) const {
    return run({"hris", "imports"}, args);
  }
};

// ---- list and get ------------------------------------------------------------------

TEST_F(HrisImportsTest, ListPrintsOneRowPerImport) {
  // The second import holds nulls and an empty fetched_at; the table shows "-" for each of them,
  // while a row_count of 0 still prints "0".
  answer("list-members-csv-imports", R"({"data":[
    {"id":"imp-2","organization_id":"org-1","status":"applied","filename":"members.csv",
     "uploaded_by_account_id":"a-me","row_count":0,"fetched_at":"2024-05-02T10:00:00Z",
     "inserted_at":"2024-05-02T09:00:00Z"},
    {"id":"imp-1","organization_id":"org-1","status":"staged","filename":null,
     "uploaded_by_account_id":null,"row_count":null,"fetched_at":"",
     "inserted_at":"2024-05-01T09:00:00Z"}]})");
  const auto r = imports({"list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The listing is a single request for page 1 with a page size of 100.
  EXPECT_THAT(bodies("list-members-csv-imports"), ElementsAre(R"({"page":1,"page_size":100})"));
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "STATUS", "FILENAME", "ROWS", "FETCHED", "UPLOADED"},
                                  {{"imp-2", "applied", "members.csv", "0", "2024-05-02T10:00:00Z",
                                    "2024-05-02T09:00:00Z"},
                                   {"imp-1", "staged", "-", "-", "-", "2024-05-01T09:00:00Z"}}) +
                       "  2 import(s)\n\n");

  // A --match with no hits gives a warning line in human output and an empty JSON array with
  // --output json.
  EXPECT_EQ(imports({"list", "--match", "no-such-import"}).out,
            "  ⚠ No member CSV imports found.\n");
  EXPECT_EQ(imports({"list", "--match", "no-such-import", "--output", "json"}).out, "[]\n");
}

TEST_F(HrisImportsTest, GetAsksForOneImportOrTheLatest) {
  // Both an empty filename and a null fetched_at render as "-" in the card.
  answer("get-members-csv-import", R"({"data":{"id":"imp-1","organization_id":"org-1",
    "status":"staged","filename":"","uploaded_by_account_id":"a-me","row_count":null,
    "fetched_at":null,"inserted_at":"2024-05-01T09:00:00Z"}})");
  const auto latest = imports({"get"});
  ASSERT_EQ(latest.exitCode, 0) << latest.err;
  EXPECT_EQ(latest.out, sectionHeading("Member CSV Import") + kvLine("ID", "imp-1") +
                            kvLine("Status", "staged") + kvLine("Filename", "-") +
                            kvLine("Rows", "-") + kvLine("Fetched At", "-") +
                            kvLine("Uploaded By", "a-me") +
                            kvLine("Uploaded At", "2024-05-01T09:00:00Z") + "\n");
  ASSERT_EQ(imports({"get", "imp-1"}).exitCode, 0);
  ASSERT_EQ(imports({"get", ""}).exitCode, 0);
  // No id and an empty id both send {} and ask for the latest import; only a non-empty id goes
  // into the body as import_id.
  EXPECT_THAT(bodies("get-members-csv-import"),
              ElementsAre("{}", R"({"import_id":"imp-1"})", "{}"));

  // The surplus argument is refused before any request, so the body count stays at 3.
  const auto two = imports({"get", "a", "b"});
  EXPECT_EQ(two.exitCode, 1);
  EXPECT_EQ(two.err, "  ✗ accepts at most 1 arg(s), received 2\n");
  EXPECT_EQ(bodies("get-members-csv-import").size(), 3u);
}

// ---- upload ------------------------------------------------------------------------

TEST_F(HrisImportsTest, UploadSendsTheFileWholeInsideTheJSONBody) {
  answer("upload-members-csv-import", kUploaded);
  // A byte-order mark, non-ASCII letters, a quotation mark, "&", "<", ">", a
  // tab, CR LF line ends and a line separator.
  const std::string csv =
      "\xEF\xBB\xBF"
      "name,email,team\r\n"
      "Zoë \"Z\" Müller,zoe@example.com,R&D <core>\r\n"
      "Lee\tPark,lee@example.com,Ops\u2028Night\n";
  const std::string path = writeFile("exports/members.csv", csv);
  const auto r = imports({"upload", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "  ✓ Import imp-9 created — 2 row(s)\n"
            "  ⚠ row 3: unknown team \"Ops\"\n"
            "  ⚠ row 4: missing email\n"
            "  Run 'kt hris start' to apply the import\n");

  const auto sent = requestsTo("upload-members-csv-import");
  ASSERT_EQ(sent.size(), 1u);
  // The file travels inside a JSON body, not as a multipart form.
  EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
  EXPECT_EQ(sent[0].body,
            "{\"csv_content\":\"\xEF\xBB\xBF"
            "name,email,team\\r\\n"
            "Zoë \\\"Z\\\" Müller,zoe@example.com,R\\u0026D \\u003ccore\\u003e\\r\\n"
            "Lee\\tPark,lee@example.com,Ops\\u2028Night\\n\","
            "\"filename\":\"members.csv\"}");
}

TEST_F(HrisImportsTest, UploadRecordsTheGivenNameOrTheFilesBaseName) {
  answer("upload-members-csv-import", kUploaded);
  const std::string path = writeFile("members.csv", "a,b\n");
  // A file whose name holds backslashes and a drive, as a path from Windows would.
  const std::string windows = writeFile("C:\\exports\\roster.csv", "a,b\n");
  // A blank --filename falls back to the base name, and a given name is trimmed of surrounding
  // blanks and tabs. For the Windows-like name, only the part after the last backslash,
  // "roster.csv", is kept.
  struct Case {
    std::vector<std::string> args;
    std::string filename;
  } cases[] = {
      {{path}, "members.csv"},
      {{path, "--filename", "   "}, "members.csv"},
      {{path, "--filename", "  June roster.csv \t"}, "June roster.csv"},
      {{windows}, "roster.csv"},
  };
  for (const auto& c : cases) {
    // The joined arguments name the failing case in the test output.
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    std::vector<std::string> args = {"upload"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = imports(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Bodies add up across the loop, so only the latest one belongs to this case.
    EXPECT_EQ(bodies("upload-members-csv-import").back(),
              fmt::format(R"({{"csv_content":"a,b\n","filename":"{}"}})", c.filename));
  }
}

TEST_F(HrisImportsTest, UploadOfAnEmptyFileSendsItAndJSONShowsTheResult) {
  answer("upload-members-csv-import", R"({"data":{"import_id":"imp-3","row_count":0,
    "warnings":[]}})");
  const std::string path = writeFile("empty.csv", "");
  const auto r = imports({"upload", path, "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With --output json, the data object of the answer is printed indented by two spaces.
  EXPECT_EQ(r.out, "{\n  \"import_id\": \"imp-3\",\n  \"row_count\": 0,\n  \"warnings\": []\n}\n");
  // An empty file is still uploaded, with csv_content "".
  EXPECT_THAT(bodies("upload-members-csv-import"),
              ElementsAre(R"({"csv_content":"","filename":"empty.csv"})"));
}

TEST_F(HrisImportsTest, AMissingFileIsReportedAndNothingIsSent) {
  const std::string path = kt.home() + "/no-such.csv";
  const auto r = imports({"upload", path});
  EXPECT_EQ(r.exitCode, 1);
  // The path appears twice, once from the reading step and once from the open error.
  EXPECT_EQ(r.err, fmt::format("  ✗ reading {0}: open {0}: No such file or directory\n", path));
  EXPECT_EQ(r.out, "");

  const auto dir = imports({"upload", kt.home()});
  EXPECT_EQ(dir.exitCode, 1);
  // A directory opens but fails on read, so its message says "read" where a missing file's says
  // "open".
  EXPECT_EQ(dir.err, fmt::format("  ✗ reading {0}: read {0}: Is a directory\n", kt.home()));
  EXPECT_THAT(requestsTo("upload-members-csv-import"), IsEmpty());
}

TEST_F(HrisImportsTest, AFileThatIsNotUTF8IsRefusedNamingTheFirstBadByte) {
  // "Zoë" written in Latin-1: the ë is the single byte 0xEB.
  const std::string path = writeFile("latin1.csv", "name\nZo\xEB,zoe@example.com\n");
  const auto r = imports({"upload", path});
  EXPECT_EQ(r.exitCode, 1);
  // The offset is worked out from the file: "name\n" fills bytes 0–4, "Z" is 5, "o" is 6, and 0xEB
  // sits at 7.
  EXPECT_EQ(r.err, fmt::format("  ✗ {} is not valid UTF-8: invalid byte 0xEB at byte offset 7 — "
                               "save the file as UTF-8 and upload it again\n",
                               path));
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(requestsTo("upload-members-csv-import"), IsEmpty());
}

TEST_F(HrisImportsTest, UploadFailureAndOrganizationChecksComeFirst) {
  answer("upload-members-csv-import", R"({"error":"bad csv"})", 422);
  const std::string path = writeFile("members.csv", "a,b\n");
  const auto failed = imports({"upload", path});
  EXPECT_EQ(failed.exitCode, 1);
  // The platform's status and raw body follow the "uploading member CSV" prefix.
  EXPECT_EQ(failed.err,
            "  ✗ uploading member CSV: kestrine api error: status 422: {\"error\":\"bad csv\"}\n");

  // The organization is checked before the file is read.
  const auto foreign = imports({"upload", kt.home() + "/no-such.csv", "--organization", "org-2"});
  EXPECT_EQ(foreign.exitCode, 1);
  EXPECT_EQ(foreign.err, "  ✗ organization org-2 not found in your memberships\n");

  // Upload takes exactly one argument, and none is refused with an arity error.
  const auto none = imports({"upload"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  ✗ accepts 1 arg(s), received 0\n");
  // Only the first, rejected upload reached the platform; the foreign-organization and
  // missing-argument runs stopped before sending.
  EXPECT_EQ(requestsTo("upload-members-csv-import").size(), 1u);
}

}  // namespace
}  // namespace kt::testing
