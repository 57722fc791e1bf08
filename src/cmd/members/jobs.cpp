// kt members add-job, update-job and remove-job.
#include "cmd/members/change.h"
#include "cmd/members/flags.h"
#include "cmd/members/subcommands.h"

namespace kt::cmd::members {
namespace {

// These raw literals print as written, line breaks and indentation included. Their FIELDS sections
// describe the fields declared by jobFlags and by the extra --member-job-id flag.
constexpr std::string_view kAddJobLong =
    R"(Add a job to a member's job history. The job with the most recent start date
is the member's current job and gives its job title. Requires the
people_operations role or a staff account.

FIELDS
       --title <title> (string, required)
          The job title.

       --start-date <date> (string, required, YYYY-MM-DD)
          The date the job started.

       --employment-type <type> (string)
          For example full_time, part_time or contractor.

       --job-profile-id <id> (string)
          A job profile of the organization to link.

EXAMPLES
       Add a job:

          kt members add-job <member-id> --title 'Senior Engineer' --start-date 2024-04-01 --employment-type full_time

       Legacy JSON form (still supported):

          kt members add-job <member-id> --data '{"title": "Senior Engineer", "start_date": "2024-04-01"}')";

// --member-job-id is listed as required, but requireMemberJobID enforces it only when --data is
// empty.
constexpr std::string_view kUpdateJobLong =
    R"(Update a job in a member's job history: only the fields given change. The job
IDs are listed by 'kt members get <member-id>'. Requires the people_operations
role or a staff account.

FIELDS
       --member-job-id <id> (string, required)
          The job to update.

       --title <title> (string)
          The job title.

       --start-date <date> (string, YYYY-MM-DD)
          The date the job started.

       --employment-type <type> (string)
          For example full_time, part_time or contractor.

       --job-profile-id <id> (string)
          A job profile of the organization to link.

EXAMPLES
       Correct a start date:

          kt members update-job <member-id> --member-job-id <job-id> --start-date 2024-05-01

       Legacy JSON form (still supported):

          kt members update-job <member-id> --data '{"member_job_id": "<job-id>", "title": "Staff Engineer"}')";

// remove-job takes no job fields, only the job ID, matching the two flags that removeJobCommand
// declares.
constexpr std::string_view kRemoveJobLong =
    R"(Remove a job from a member's job history. The job IDs are listed by
'kt members get <member-id>'. Requires the people_operations role or a staff
account.

FIELDS
       --member-job-id <id> (string, required)
          The job to remove.

EXAMPLES
       Remove a job:

          kt members remove-job <member-id> --member-job-id <job-id>

       Legacy JSON form (still supported):

          kt members remove-job <member-id> --data '{"member_job_id": "<job-id>"}')";

// The field flags of a job, in the order the commands declare them.
std::vector<FlagDecl> jobFlags() {
  // The flags are declared in this order. updateJobCommand puts --member-job-id in front of them,
  // and withData appends --data after them.
  return {field(kTitle, "job title"), field(kStartDate, "start date (YYYY-MM-DD)"),
          field(kEmploymentType, "employment type (e.g. full_time, part_time, contractor)"),
          field(kJobProfileID, "job profile ID to link")};
}

// update-job and remove-job name the job with --member-job-id unless --data
// gives the whole body.
Status requireMemberJobID(const RunContext& r) {
  // Only the emptiness of --data is checked, not its content. Any non-empty --data passes, even
  // one without member_job_id. For example, `update-job m1 --title X` fails, while `update-job m1
  // --data '{}'` passes this check.
  if (r.value(kData).empty() && !r.given(kMemberJobID)) {
    return Error("--member-job-id is required");
  }
  // An empty Status means success, so the callers' `!st` test lets the run go on.
  return {};
}

// add-job runs no check of its own here. r.request builds AddMemberJobParams from the job flags or
// --data, and changeMember sends it with AddMemberJob along with its two message strings.
Status runMembersAddJob(RunContext& r) {
  return changeMember(r, r.request<api::AddMemberJobParams>(), &api::Client::AddMemberJob,
                      "adding job", "job added");
}

Status runMembersUpdateJob(RunContext& r) {
  // The check runs before any request is built or sent, so a missing job ID fails without a call
  // to the platform.
  if (auto st = requireMemberJobID(r); !st) return st;
  return changeMember(r, r.request<api::UpdateMemberJobParams>(), &api::Client::UpdateMemberJob,
                      "updating job", "job updated");
}

Status runMembersRemoveJob(RunContext& r) {
  if (auto st = requireMemberJobID(r); !st) return st;
  // A removal only names the job: the body goes out as it is, empty values and all.
  auto body = r.body();
  // If reading the body fails, that error becomes this command's status and nothing is sent.
  if (!body) return std::move(body).error();
  // Unlike add-job and update-job, the params are decoded straight from the raw body rather than
  // built by r.request.
  return changeMember(r, decodeBody<api::RemoveMemberJobParams>(*body),
                      &api::Client::RemoveMemberJob, "removing job", "job removed");
}

// Takes the vector by value so callers can move their list in. --data is always appended last.
std::vector<FlagDecl> withData(std::vector<FlagDecl> flags) {
  flags.push_back(dataFlag());
  return flags;
}

}  // namespace

// exactly(1) makes the member ID the single required positional argument.
Subcommand addJobCommand() {
  return {.use = "add-job <member-id>",
          .shortText = "Add a job to a member's job history",
          .longText = kAddJobLong,
          .args = exactly(1),
          .flags = withData(jobFlags()),
          .run = runMembersAddJob};
}

Subcommand updateJobCommand() {
  auto flags = jobFlags();
  // Inserted at the front so --member-job-id comes before the job fields, as in the update-job
  // help text.
  flags.insert(flags.begin(), field(kMemberJobID, "ID of the job to update"));
  return {.use = "update-job <member-id>",
          .shortText = "Update a job in a member's job history",
          .longText = kUpdateJobLong,
          .args = exactly(1),
          .flags = withData(std::move(flags)),
          .run = runMembersUpdateJob};
}

// Only --member-job-id and --data are declared here; remove-job has none of the job field flags.
Subcommand removeJobCommand() {
  return {.use = "remove-job <member-id>",
          .shortText = "Remove a job from a member's job history",
          .longText = kRemoveJobLong,
          .args = exactly(1),
          .flags = {field(kMemberJobID, "ID of the job to remove"), dataFlag()},
          .run = runMembersRemoveJob};
}

}  // namespace kt::cmd::members
