// kt okrs key-results create, update and delete; kt okrs collaborators add and
// remove. Every operation here answers with the whole objective.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/okrs/act.h"
#include "cmd/okrs/flags.h"
#include "cmd/okrs/okrs.h"
#include "cmd/okrs/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::okrs {
namespace {

constexpr std::string_view kCreateLong =
    R"(Add a key result, a measurable target, to an objective.

FIELDS
       --title <text> (string, required)
          What the key result measures.

       --result-type <type> (string, required)
          number, percentage, currency or boolean.

       --target-value <n> (whole number, required)
          The value to reach.

       --start-value <n> (whole number)
          The value at the start. Default: 0.

       --unit <unit> (string)
          The unit of the values, such as users, ms or $.

EXAMPLES
       Add a key result:

          kt okrs key-results create <cycle-id> <okr-id> --title 'Weekly active users' --result-type number --start-value 1200 --target-value 2000 --unit users

       Legacy JSON form (still supported):

          kt okrs key-results create <cycle-id> <okr-id> --data '{"title": "Weekly active users", "result_type": "number", "target_value": 2000}')";

// --current-value is declared on update with notSent(), and updateRequest never reads
// current_value into the request, which is the behaviour this help describes.
constexpr std::string_view kUpdateLong =
    R"(Update a key result: only the fields given change.

FIELDS
       --title <text> (string)
          The new title.

       --target-value <n> (whole number)
          The new value to reach.

       --current-value <n> (string)
          The value reached so far. The platform does not take a current value
          here: the flag is accepted and left out with a warning; record
          progress with a check-in ('kt okrs check-ins create
          --key-result-updates').

       --unit <unit> (string)
          The new unit.

EXAMPLES
       Raise the target:

          kt okrs key-results update <cycle-id> <okr-id> <key-result-id> --target-value 2500

       Record progress through a check-in instead:

          kt okrs check-ins create <cycle-id> <okr-id> --confidence 10 --key-result-updates '[{"key_result_id": "<key-result-id>", "value": 1500}]')";

constexpr std::string_view kDeleteLong =
    R"(Delete a key result from an objective. This is permanent: there is no
confirmation and no way back.

EXAMPLES
       Delete a key result:

          kt okrs key-results delete <cycle-id> <okr-id> <key-result-id>)";

constexpr std::string_view kAddLong =
    R"(Add members as collaborators on an objective, besides its owner.

FIELDS
       --member-id <id> (string, repeatable)
          A member to add; several may be given at once, repeated or separated
          by commas.

EXAMPLES
       Add two collaborators:

          kt okrs collaborators add <cycle-id> <okr-id> --member-id <member-id> --member-id <other-member-id>)";

constexpr std::string_view kRemoveLong =
    R"(Remove collaborators from an objective.

FIELDS
       --member-id <id> (string, repeatable)
          A member to remove; several may be given at once, repeated or
          separated by commas.

EXAMPLES
       Remove two collaborators:

          kt okrs collaborators remove <cycle-id> <okr-id> --member-id <member-id> --member-id <other-member-id>)";

// The value flags given on the command line must be whole numbers; with --data
// the body comes from it and the flags are not read.
Status checkWholeNumbers(const RunContext& r, std::initializer_list<FieldKey<std::string>> keys) {
  // A non-empty --data skips every flag check, whatever value flags were given alongside it.
  if (!r.value(kData).empty()) return {};
  for (const auto& key : keys) {
    // Only flags actually given are checked, so an update given just --title checks nothing; the
    // first key in list order that wholeNumberFlag rejects ends the loop with its error.
    if (!r.given(key)) continue;
    if (auto n = wholeNumberFlag(key.flag(), r.value(key)); !n) return std::move(n).error();
  }
  return {};
}

// The body of a key-result command, its value flags checked.
Result<Body> keyResultBody(const RunContext& r,
                           std::initializer_list<FieldKey<std::string>> valueKeys) {
  // The body is built first, so a malformed body is reported before any number check; the body is
  // returned only when both steps pass.
  auto body = r.body();
  if (!body) return body;
  if (auto st = checkWholeNumbers(r, valueKeys); !st) return std::move(st).error();
  return body;
}

// The request built from the body, its field flags checked against it; the
// record reads result_type under its own key, type.
template <class Params>
Result<Params> sending(const RunContext& r, const Body& body, Params request) {
  // carriedBy answers, for a body key, whether the request carries it; checkSent asks it about the
  // keys of the body. The request is returned only when that check passes, otherwise the check's
  // error is.
  const KeyCarried carried = carriedBy(request);
  if (auto st = r.checkSent(body,
                            [&carried](std::string_view key) {
                              return carried(key == kResultType.key ? "type" : key);
                            });
      !st) {
    return std::move(st).error();
  }
  return request;
}

Result<api::AddKeyResultParams> addRequest(const RunContext& r) {
  // Both target_value and start_value are checked as whole numbers for create. arg(1) is the
  // objective; the cycle in arg(0) is not put in this request.
  auto body = keyResultBody(r, {kTargetValue, kStartValue});
  if (!body) return std::move(body).error();
  api::AddKeyResultParams request;
  request.OKRID = r.arg(1);
  request.Title = stringFromBody(*body, kTitle.key);
  request.Type = keyResultType(stringFromBody(*body, kResultType.key));
  request.TargetValue = intFromBody(*body, kTargetValue.key);
  // Start value is read with intSentFromBody, the reader update uses for its optional values,
  // while the required target uses intFromBody.
  request.StartValue = intSentFromBody(*body, kStartValue.key);
  request.Unit = stringFromBody(*body, kUnit.key);
  return sending(r, *body, std::move(request));
}

Status runOKRsKRCreate(RunContext& r) {
  return change(r, addRequest(r), inOrg(r, &api::Client::AddKeyResult), "creating key result",
                [](const api::OKR& answered) {
                  return lineFor<identity::OKR>(
                      answered, "Key result created", [](const identity::OKR& objective) {
                        if (objective.KeyResults.empty()) return std::string("Key result created");
                        const auto& added = objective.KeyResults.back();
                        return fmt::format("{} ({}) created", added.Title, added.ID);
                      });
                });
}

Result<api::UpdateKeyResultParams> updateRequest(const RunContext& r) {
  // Only target_value is checked as a whole number on update. arg(2) is the key result and arg(1)
  // its objective.
  auto body = keyResultBody(r, {kTargetValue});
  if (!body) return std::move(body).error();
  api::UpdateKeyResultParams request;
  request.KeyResultID = r.arg(2);
  request.OKRID = r.arg(1);
  request.Title = stringFromBody(*body, kTitle.key);
  request.TargetValue = intSentFromBody(*body, kTargetValue.key);
  request.StartValue = intSentFromBody(*body, kStartValue.key);
  request.Unit = stringFromBody(*body, kUnit.key);
  return sending(r, *body, std::move(request));
}

Status runOKRsKRUpdate(RunContext& r) {
  // The success line is "<key-result-id> updated", and ChangeJSON::None is passed for the JSON
  // form.
  return change(
      r, updateRequest(r), inOrg(r, &api::Client::UpdateKeyResult), "updating key result",
      [&r](const auto&) { return r.arg(2) + " updated"; }, ChangeJSON::None);
}

Status runOKRsKRDelete(RunContext& r) {
  api::DeleteKeyResultParams request;
  request.KeyResultID = r.arg(2);
  request.OKRID = r.arg(1);
  // The client method goes to act as it is, as in the other act callers here, with "deleting key
  // result" as failure phrase and "<key-result-id> deleted" as success line.
  return act(r, request, &api::Client::DeleteKeyResult, "deleting key result",
             r.arg(2) + " deleted");
}

// add and remove: the members of --member-id, after the organization is settled.
template <class Op>
RunFunction collaboratorsChange(Op operation, std::string failure, std::string line) {
  // Captured by value: operation, failure and line are copied into the returned function, which
  // runs after this call has returned.
  return [=](RunContext& r) -> Status {
    const Texts& members = r.value(kMemberID);
    // The check comes before any request, so an empty member list fails as a usage error instead
    // of sending no members.
    if (members.empty()) return Error("at least one --member-id is required");
    // The same params type serves add and remove; only the client method and the texts differ.
    api::AddOKRCollaboratorsParams request;
    request.MemberIds = members;
    request.OKRID = r.arg(1);
    // line is a runtime format string with two slots: three members and objective X give "Added 3
    // collaborator(s) to X".
    return act(r, request, operation, failure,
               fmt::format(fmt::runtime(line), members.size(), r.arg(1)));
  };
}

}  // namespace

Subcommand keyResultsCreateCommand() {
  // Two arguments, cycle then objective; the field flags name the body keys, and okrsDataFlag adds
  // --data.
  return {.use = "create <cycle-id> <okr-id>",
          .shortText = "Create a key result",
          .longText = kCreateLong,
          .args = exactly(2),
          .flags = {field(kTitle, "key result title (required)"),
                    field(kResultType, "type: number, percentage, currency, boolean"),
                    field(kTargetValue, "target value (required)"),
                    field(kStartValue, "starting value"), field(kUnit, "unit of measurement"),
                    okrsDataFlag()},
          .run = runOKRsKRCreate};
}

Subcommand keyResultsUpdateCommand() {
  // Three arguments, cycle, objective and key result; --current-value is accepted but marked
  // notSent().
  return {.use = "update <cycle-id> <okr-id> <key-result-id>",
          .shortText = "Update a key result",
          .longText = kUpdateLong,
          .args = exactly(3),
          .flags = {field(kTitle, "updated title"), field(kTargetValue, "updated target value"),
                    field(kCurrentValue, "updated current value").notSent(),
                    field(kUnit, "updated unit"), okrsDataFlag()},
          .run = runOKRsKRUpdate};
}

Subcommand keyResultsDeleteCommand() {
  return {.use = "delete <cycle-id> <okr-id> <key-result-id>",
          .shortText = "Delete a key result",
          .longText = kDeleteLong,
          .args = exactly(3),
          .run = runOKRsKRDelete};
}

Subcommand collaboratorsAddCommand() {
  // --member-id may be repeated; the values arrive as one Texts list, which collaboratorsChange
  // refuses when empty.
  return {.use = "add <cycle-id> <okr-id>",
          .shortText = "Add collaborators to an objective",
          .longText = kAddLong,
          .args = exactly(2),
          .flags = {flag(kMemberID, "member ID to add (repeatable)")},
          .run = collaboratorsChange(&api::Client::AddOKRCollaborators, "adding collaborators",
                                     "Added {} collaborator(s) to {}")};
}

Subcommand collaboratorsRemoveCommand() {
  return {.use = "remove <cycle-id> <okr-id>",
          .shortText = "Remove collaborators from an objective",
          .longText = kRemoveLong,
          .args = exactly(2),
          .flags = {flag(kMemberID, "member ID to remove (repeatable)")},
          .run = collaboratorsChange(&api::Client::RemoveOKRCollaborators, "removing collaborators",
                                     "Removed {} collaborator(s) from {}")};
}

}  // namespace kt::cmd::okrs
