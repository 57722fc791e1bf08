/*
 * Holds the reference catalogue as compile-time tables. Each entity has a fields array of three
 * strings (name, type and text), lists of filterable and sortable names, and an optional relations
 * array, all gathered into kCatalog with a default sort and a page limit. kGroups gives headings
 * by name prefix, and kShortDescriptions gives each entity a one-line text. entityCatalog and
 * entityGroups return spans over static arrays, so they need no setup and stay valid for the whole
 * run. The short texts work differently: they sit in a mutable map that stays empty until
 * initEntityShortDescriptions copies kShortDescriptions into it, so that call must come before any
 * read through entityShortDescriptions.
 */
#include "cmd/reference/catalogue.h"

namespace kt::cmd {
namespace {

// organizations.organization
constexpr EntityField kOrganizationsOrganizationFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"name", "string", "Organization name"},
    {"status", "integer", "Organization status"},
    {"purpose", "integer", "0 = Production, 1 = Sandbox"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Filter names for organizations are name, status and inserted_at. id, purpose and updated_at
// appear in Fields but are not offered as filters, because each of these name lists is separate
// data and nothing in this file derives one from another.
constexpr std::string_view kOrganizationsOrganizationFilterable[] = {
    "name",
    "status",
    "inserted_at",
};
// Sort names are the three filter names plus updated_at, so ordering by last change is offered
// while filtering on it is not. The entity's DefaultSort, inserted_at desc, names an entry of this
// list.
constexpr std::string_view kOrganizationsOrganizationSortable[] = {
    "name",
    "status",
    "inserted_at",
    "updated_at",
};
// Each relation is three strings: the related name, a text, and when it is present. Here settings
// comes with every organization ("always"). Entities with no related data pass {} for Relations
// instead of naming an array.
constexpr EntityRelation kOrganizationsOrganizationRelations[] = {
    {"settings", "Organization settings", "always"},
};

// organizations.member
constexpr EntityField kOrganizationsMemberFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"status", "integer", "0 = Active, 1 = Disabled"},
    {"employee_identifier", "string", "External employee ID (e.g. from HRIS)"},
    {"manager_member_id", "ULID", "Manager member ID"},
    {"roles", "string[]", "member, manager, people_operations, system_administrator"},
    {"account_id", "ULID", "Account ID (login identity)"},
    {"organization_id", "ULID", "Organization ID"},
    {"organization_unit_id", "ULID", "Org unit the member belongs to"},
    {"join_date", "date", "When the member joined"},
    {"leave_date", "date", "When the member left (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Thirteen filter names against twelve fields. account_email and account_full_name are not in the
// Fields array, and organization_id from Fields is not listed, so the two lists cannot be derived
// from each other.
constexpr std::string_view kOrganizationsMemberFilterable[] = {
    "id",
    "roles",
    "status",
    "employee_identifier",
    "manager_member_id",
    "organization_unit_id",
    "inserted_at",
    "updated_at",
    "account_id",
    "account_email",
    "account_full_name",
    "join_date",
    "leave_date",
};
// Eleven sort names: the filter names without id and roles. Members can therefore be ordered by
// the account's email or full name, but not by role.
constexpr std::string_view kOrganizationsMemberSortable[] = {
    "status",     "employee_identifier", "manager_member_id", "organization_unit_id", "inserted_at",
    "updated_at", "account_id",          "account_email",     "account_full_name",    "join_date",
    "leave_date",
};
// Three of the four relations are returned by member-facing endpoints, and organization appears
// only when explicitly included. The jobs relation may nest a job_profile, the relation that
// organizations.member_job declares as always present.
constexpr EntityRelation kOrganizationsMemberRelations[] = {
    {"account", "Account details (name, email)", "returned by member-facing endpoints"},
    {"organization_unit", "Org unit entity", "returned by member-facing endpoints"},
    {"jobs", "Job assignments, optionally with nested job_profile",
     "returned by member-facing endpoints"},
    {"organization", "Organization details", "when explicitly included"},
};

// organizations.account
constexpr EntityField kOrganizationsAccountFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"email", "string", "Email address"},
    {"full_name", "string", "Full name"},
    {"preferred_name", "string", "Preferred/display name"},
    {"pronouns", "string", "Pronouns"},
    {"confirmed_at", "datetime", "Email confirmation timestamp"},
    {"avatar_url", "string", "Avatar image URL"},
    {"kind", "string", "Account kind"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Seven filter names. id, avatar_url and kind are fields but not filters, and the sort list below
// repeats these seven names in the same order.
constexpr std::string_view kOrganizationsAccountFilterable[] = {
    "email", "full_name", "preferred_name", "pronouns", "confirmed_at", "inserted_at", "updated_at",
};
// Same seven names as the filters. The account entry in kCatalog passes {} for Relations.
constexpr std::string_view kOrganizationsAccountSortable[] = {
    "email", "full_name", "preferred_name", "pronouns", "confirmed_at", "inserted_at", "updated_at",
};

// organizations.organizational_unit
constexpr EntityField kOrganizationsOrganizationalUnitFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"name", "string", "Unit name"},
    {"parent_id", "ULID", "Parent unit ID (null for root)"},
    {"organization_id", "ULID", "Organization ID"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Units filter only on name and the two timestamps. parent_id, which builds the unit tree, is
// neither a filter nor a sort key.
constexpr std::string_view kOrganizationsOrganizationalUnitFilterable[] = {
    "name",
    "inserted_at",
    "updated_at",
};
// Identical to the filter list, three names.
constexpr std::string_view kOrganizationsOrganizationalUnitSortable[] = {
    "name",
    "inserted_at",
    "updated_at",
};

// organizations.invitation
constexpr EntityField kOrganizationsInvitationFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"recipient_email", "string", "Recipient email (encrypted at rest)"},
    {"invited_by_member_id", "ULID", "Member who sent the invitation"},
    {"claimed_by_member_id", "ULID", "Member created when claimed (null if pending)"},
    {"status", "string", "Invitation status"},
    {"expires_at", "datetime", "Expiry timestamp"},
    {"token_base64", "string", "Invite token (conditional — included on create only)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Five filter names. status and token_base64 are fields left out, and by its field text the token
// appears only in answers to create.
constexpr std::string_view kOrganizationsInvitationFilterable[] = {
    "recipient_email", "invited_by_member_id", "claimed_by_member_id", "expires_at", "inserted_at",
};
// The same five names as the filters, so invitations sort by recipient, inviter, claimer, expiry
// or creation, but not by status.
constexpr std::string_view kOrganizationsInvitationSortable[] = {
    "recipient_email", "invited_by_member_id", "claimed_by_member_id", "expires_at", "inserted_at",
};

// organizations.member_job
constexpr EntityField kOrganizationsMemberJobFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"title", "string", "Job title"},
    {"employment_type", "string", "Employment type (e.g. full-time, contract)"},
    {"start_date", "date", "When the assignment starts"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Every field except id is a filter: five names.
constexpr std::string_view kOrganizationsMemberJobFilterable[] = {
    "title", "employment_type", "start_date", "inserted_at", "updated_at",
};
// Mirrors the filter list name for name.
constexpr std::string_view kOrganizationsMemberJobSortable[] = {
    "title", "employment_type", "start_date", "inserted_at", "updated_at",
};
// job_profile comes with every assignment ("always"). This is the nesting that the member entity's
// jobs relation mentions.
constexpr EntityRelation kOrganizationsMemberJobRelations[] = {
    {"job_profile", "Associated job profile", "always"},
};

// organizations.job_profile
constexpr EntityField kOrganizationsJobProfileFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"job_group", "string", "Top-level grouping (e.g. Engineering)"},
    {"family", "string", "Job family (e.g. Software Development)"},
    {"role", "string", "Role name (e.g. Software Engineer)"},
    {"level", "string", "Level code (e.g. IC3)"},
    {"level_name", "string", "Level display name (e.g. Senior)"},
    {"grade", "string", "Pay grade"},
    {"organization_id", "ULID", "Organization ID"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Eight names: the six classification strings and both timestamps, leaving out id and
// organization_id.
constexpr std::string_view kOrganizationsJobProfileFilterable[] = {
    "job_group", "family", "role", "level", "level_name", "grade", "inserted_at", "updated_at",
};
// Same eight names as the filters, in the same order.
constexpr std::string_view kOrganizationsJobProfileSortable[] = {
    "job_group", "family", "role", "level", "level_name", "grade", "inserted_at", "updated_at",
};

// reviews.review_cycle
constexpr EntityField kReviewsReviewCycleFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"review_cycle_type", "integer", "10 = Company-Wide"},
    {"review_period_start_date", "date", "First day of the review period"},
    {"review_period_end_date", "date", "Last day of the review period"},
    {"due_date_launch", "date", "Launch due date"},
    {"due_date_individual_reviews", "date", "Individual reviews due date"},
    {"due_date_manager_reviews", "date", "Manager reviews due date"},
    {"due_date_calibration", "date", "Calibration due date"},
    {"due_date_sharing", "date", "Sharing due date"},
    {"due_date_signing", "date", "Signing due date"},
    {"add_peer_reviews_same_manager", "boolean", "Add peer reviews among same-manager reports"},
    {"add_upward_reviews", "boolean", "Add upward reviews of managers"},
    {"status", "integer", "10=Draft, 20=Active, 30=Sharing, 40=Paused, 50=Completed, 60=Cancelled"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Fifteen names: every review_cycle field except id, including the two booleans and all six due
// dates.
constexpr std::string_view kReviewsReviewCycleFilterable[] = {
    "organization_id",
    "review_cycle_type",
    "review_period_start_date",
    "review_period_end_date",
    "due_date_launch",
    "due_date_individual_reviews",
    "due_date_manager_reviews",
    "due_date_calibration",
    "due_date_sharing",
    "due_date_signing",
    "add_peer_reviews_same_manager",
    "add_upward_reviews",
    "status",
    "inserted_at",
    "updated_at",
};
// Twelve names: the filter list without organization_id and the two booleans. What remains are the
// type, the period and due dates, the status and the timestamps.
constexpr std::string_view kReviewsReviewCycleSortable[] = {
    "review_cycle_type",
    "review_period_start_date",
    "review_period_end_date",
    "due_date_launch",
    "due_date_individual_reviews",
    "due_date_manager_reviews",
    "due_date_calibration",
    "due_date_sharing",
    "due_date_signing",
    "status",
    "inserted_at",
    "updated_at",
};
// reviewees appear only on some answers, as the "conditional" text says.
constexpr EntityRelation kReviewsReviewCycleRelations[] = {
    {"reviewees", "Reviewees in this cycle", "conditional"},
};

// reviews.review
constexpr EntityField kReviewsReviewFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"reviewee_id", "ULID", "Reviewee ID"},
    {"reviewer_member_id", "ULID", "Reviewer member ID"},
    {"review_type", "integer", "10=Self, 20=Manager, 30=Peer, 40=Upward"},
    {"status", "integer",
     "10=Created, 20=Started, 30=Ready, 40=Shared, 50=Signed, 60=Declined, 70=Cancelled"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// All six fields except id.
constexpr std::string_view kReviewsReviewFilterable[] = {
    "reviewee_id", "reviewer_member_id", "review_type", "status", "inserted_at", "updated_at",
};
// Same six names as the filters, in the same order.
constexpr std::string_view kReviewsReviewSortable[] = {
    "reviewee_id", "reviewer_member_id", "review_type", "status", "inserted_at", "updated_at",
};
// Both relations are conditional. answer carries the review's answer content, and reviewee the
// record the review is about.
constexpr EntityRelation kReviewsReviewRelations[] = {
    {"answer", "Review answer content", "conditional"},
    {"reviewee", "Reviewee record", "conditional"},
};

// reviews.reviewee
constexpr EntityField kReviewsRevieweeFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"review_cycle_id", "ULID", "Review cycle ID"},
    {"member_id", "ULID", "Member being reviewed"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Every reviewee field except id: four names.
constexpr std::string_view kReviewsRevieweeFilterable[] = {
    "review_cycle_id",
    "member_id",
    "inserted_at",
    "updated_at",
};
// The same four names as the filters.
constexpr std::string_view kReviewsRevieweeSortable[] = {
    "review_cycle_id",
    "member_id",
    "inserted_at",
    "updated_at",
};
// reviews lists the reviews for this reviewee, the other side of the review entity's reviewee
// relation; it is conditional.
constexpr EntityRelation kReviewsRevieweeRelations[] = {
    {"reviews", "Reviews for this reviewee", "conditional"},
};

// reviews.competency
constexpr EntityField kReviewsCompetencyFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"name", "string", "Competency name"},
};
// Two names, shared with the sort list. Competency's DefaultSort, name asc, is the only one in
// kCatalog keyed on name.
constexpr std::string_view kReviewsCompetencyFilterable[] = {
    "name",
    "inserted_at",
};
// Identical to the filter list.
constexpr std::string_view kReviewsCompetencySortable[] = {
    "name",
    "inserted_at",
};

// reviews.review_cycle_summary
constexpr EntityField kReviewsReviewCycleSummaryFields[] = {
    {"id", "ULID", "Review cycle ID"},
    {"organization_id", "ULID", "Organization ID"},
    {"review_cycle_type", "integer", "Review cycle type (see reviews.review_cycle)"},
    {"review_period_start_date", "date", "First day of the review period"},
    {"review_period_end_date", "date", "Last day of the review period"},
    {"due_date_launch", "date", "Launch due date"},
    {"due_date_individual_reviews", "date", "Individual reviews due date"},
    {"due_date_manager_reviews", "date", "Manager reviews due date"},
    {"due_date_calibration", "date", "Calibration due date"},
    {"due_date_sharing", "date", "Sharing due date"},
    {"due_date_signing", "date", "Signing due date"},
    {"add_peer_reviews_same_manager", "boolean", "Add peer reviews among same-manager reports"},
    {"add_upward_reviews", "boolean", "Add upward reviews of managers"},
    {"status", "integer", "Review cycle status"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
    {"reviewee_count", "integer", "Number of reviewees"},
    {"total_reviews", "integer", "Number of reviews"},
    {"self_reviews", "integer", "Number of self reviews"},
    {"peer_reviews", "integer", "Number of peer reviews"},
    {"upward_reviews", "integer", "Number of upward reviews"},
    {"manager_reviews", "integer", "Number of manager reviews"},
    {"reviews_created", "integer", "Reviews in status Created"},
    {"reviews_started", "integer", "Reviews in status Started"},
    {"reviews_ready", "integer", "Reviews in status Ready"},
    {"reviews_shared", "integer", "Reviews in status Shared"},
    {"reviews_signed", "integer", "Reviews in status Signed"},
    {"reviews_declined", "integer", "Reviews in status Declined"},
    {"reviews_cancelled", "integer", "Reviews in status Cancelled"},
    {"reviews_with_answers", "integer", "Reviews with answers"},
    {"avg_performance_rating", "float", "Average performance rating"},
    {"avg_delivery_rating", "float", "Average delivery rating"},
    {"avg_behaviour_rating", "float", "Average behaviour rating"},
    {"performance_rating_1_count", "integer", "Reviews rated 1 for performance"},
    {"performance_rating_2_count", "integer", "Reviews rated 2 for performance"},
    {"performance_rating_3_count", "integer", "Reviews rated 3 for performance"},
    {"performance_rating_4_count", "integer", "Reviews rated 4 for performance"},
    {"performance_rating_5_count", "integer", "Reviews rated 5 for performance"},
    {"delivery_rating_1_count", "integer", "Reviews rated 1 for delivery"},
    {"delivery_rating_2_count", "integer", "Reviews rated 2 for delivery"},
    {"delivery_rating_3_count", "integer", "Reviews rated 3 for delivery"},
    {"delivery_rating_4_count", "integer", "Reviews rated 4 for delivery"},
    {"delivery_rating_5_count", "integer", "Reviews rated 5 for delivery"},
    {"behaviour_rating_1_count", "integer", "Reviews rated 1 for behaviour"},
    {"behaviour_rating_2_count", "integer", "Reviews rated 2 for behaviour"},
    {"behaviour_rating_3_count", "integer", "Reviews rated 3 for behaviour"},
    {"behaviour_rating_4_count", "integer", "Reviews rated 4 for behaviour"},
    {"behaviour_rating_5_count", "integer", "Reviews rated 5 for behaviour"},
};
// Eighteen names: organization_id, type, status, all period and due dates, reviewee_count,
// total_reviews, the three averages and both timestamps. The per-type, per-status and per-rating
// counts in Fields are not filters.
constexpr std::string_view kReviewsReviewCycleSummaryFilterable[] = {
    "organization_id",
    "review_cycle_type",
    "status",
    "review_period_start_date",
    "review_period_end_date",
    "due_date_launch",
    "due_date_individual_reviews",
    "due_date_manager_reviews",
    "due_date_calibration",
    "due_date_sharing",
    "due_date_signing",
    "reviewee_count",
    "total_reviews",
    "avg_performance_rating",
    "avg_delivery_rating",
    "avg_behaviour_rating",
    "inserted_at",
    "updated_at",
};
// The filter list without organization_id: seventeen names in the same order.
constexpr std::string_view kReviewsReviewCycleSummarySortable[] = {
    "review_cycle_type",
    "status",
    "review_period_start_date",
    "review_period_end_date",
    "due_date_launch",
    "due_date_individual_reviews",
    "due_date_manager_reviews",
    "due_date_calibration",
    "due_date_sharing",
    "due_date_signing",
    "reviewee_count",
    "total_reviews",
    "avg_performance_rating",
    "avg_delivery_rating",
    "avg_behaviour_rating",
    "inserted_at",
    "updated_at",
};

// tasks.board
constexpr EntityField kTasksBoardFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"title", "string", "Board title"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Boards filter only on title and organization_id.
constexpr std::string_view kTasksBoardFilterable[] = {
    "title",
    "organization_id",
};
// Sort keys differ from filters. The timestamps sort but do not filter, and organization_id
// filters but does not sort.
constexpr std::string_view kTasksBoardSortable[] = {
    "title",
    "inserted_at",
    "updated_at",
};
// members, the board member assignments, comes with every board.
constexpr EntityRelation kTasksBoardRelations[] = {
    {"members", "Board member assignments", "always"},
};

// tasks.task
constexpr EntityField kTasksTaskFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"assigned_member_id", "ULID", "Assignee member ID"},
    {"created_by_member_id", "ULID", "Member who created the task"},
    {"board_id", "ULID", "Board ID"},
    {"title", "string", "Task title"},
    {"status", "integer", "10 = Open, 20 = Complete"},
    {"scheduled_priority", "integer", "10 = Now, 20 = Next, 30 = Later"},
    {"due_date", "date", "Due date (optional)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Seven names. board_id and updated_at are fields that are not offered as filters, and the
// tasks.task entry passes {} for Relations.
constexpr std::string_view kTasksTaskFilterable[] = {
    "title",    "assigned_member_id", "created_by_member_id", "status", "scheduled_priority",
    "due_date", "inserted_at",
};
// Five names, all of them also filters. The assignee and creator IDs filter but do not sort.
constexpr std::string_view kTasksTaskSortable[] = {
    "title", "status", "scheduled_priority", "due_date", "inserted_at",
};

// okrs.cycle
constexpr EntityField kOkrsCycleFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"start_date", "date", "First day of the cycle"},
    {"end_date", "date", "Last day of the cycle"},
    {"archived_at", "datetime", "Archived timestamp (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Every cycle field except id: six names.
constexpr std::string_view kOkrsCycleFilterable[] = {
    "organization_id", "start_date", "end_date", "archived_at", "inserted_at", "updated_at",
};
// Four names: the two cycle dates and the two timestamps. archived_at and organization_id filter
// but do not sort. DefaultSort start_date desc uses the first entry.
constexpr std::string_view kOkrsCycleSortable[] = {
    "start_date",
    "end_date",
    "inserted_at",
    "updated_at",
};
// okrs appear only on some answers ("conditional").
constexpr EntityRelation kOkrsCycleRelations[] = {
    {"okrs", "OKRs in this cycle", "conditional"},
};

// okrs.okr
constexpr EntityField kOkrsOkrFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"cycle_id", "ULID", "OKR cycle ID"},
    {"theme_id", "ULID", "Theme ID (optional)"},
    {"organization_unit_id", "ULID", "Org unit ID (optional)"},
    {"created_by_member_id", "ULID", "Member who created the OKR"},
    {"owner_member_id", "ULID", "Owner member ID"},
    {"statement", "string", "Objective statement"},
    {"description", "string", "Objective details"},
    {"confidence", "integer", "10=On Track, 20=At Risk, 30=Off Track, 40=Blocked"},
    {"position", "integer", "Order within the cycle"},
    {"last_check_in_at", "datetime", "Latest check-in timestamp"},
    {"archived_at", "datetime", "Archived timestamp (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Twelve names. id, position and last_check_in_at are the fields left out.
constexpr std::string_view kOkrsOkrFilterable[] = {
    "organization_id",      "cycle_id",   "theme_id",    "organization_unit_id", "owner_member_id",
    "created_by_member_id", "statement",  "description", "confidence",           "archived_at",
    "inserted_at",          "updated_at",
};
// Seven names. position and last_check_in_at sort but do not filter, while every ID field filters
// but does not sort.
constexpr std::string_view kOkrsOkrSortable[] = {
    "statement",        "description", "confidence", "position",
    "last_check_in_at", "inserted_at", "updated_at",
};
// Five relations. cycle, theme, key_results and collaborators come with every OKR, and check_ins
// only on some answers.
constexpr EntityRelation kOkrsOkrRelations[] = {
    {"cycle", "OKR cycle", "always"},
    {"theme", "Aligned theme", "always"},
    {"key_results", "Key results for this OKR", "always"},
    {"collaborators", "Collaborating members", "always"},
    {"check_ins", "Progress check-ins", "conditional"},
};

// okrs.key_result
constexpr EntityField kOkrsKeyResultFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"okr_id", "ULID", "Parent OKR ID"},
    {"title", "string", "Key result title"},
    {"type", "integer", "10 = Numeric"},
    {"unit", "string", "Unit of measure (e.g. %, count)"},
    {"start_value", "integer", "Value at the start"},
    {"target_value", "integer", "Value to reach"},
    {"current_value", "integer", "Latest value"},
    {"position", "integer", "Order within the OKR"},
    {"archived_at", "datetime", "Archived timestamp (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Six names. The start, target and current values, position and archived_at are fields that are
// not filters.
constexpr std::string_view kOkrsKeyResultFilterable[] = {
    "okr_id", "type", "unit", "title", "inserted_at", "updated_at",
};
// Five names. position is not a filter, yet it sorts and is this entity's DefaultSort, position
// asc.
constexpr std::string_view kOkrsKeyResultSortable[] = {
    "title", "type", "position", "inserted_at", "updated_at",
};
// The parent okr comes with every key result.
constexpr EntityRelation kOkrsKeyResultRelations[] = {
    {"okr", "Parent OKR", "always"},
};

// okrs.theme
constexpr EntityField kOkrsThemeFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"cycle_id", "ULID", "OKR cycle ID"},
    {"title", "string", "Theme title"},
    {"description", "string", "Theme details"},
    {"organization_unit_id", "ULID", "Org unit ID (optional)"},
    {"owner_member_id", "ULID", "Owner member ID"},
    {"created_by_member_id", "ULID", "Member who created the theme"},
    {"position", "integer", "Order within the cycle"},
    {"archived_at", "datetime", "Archived timestamp (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Ten names: every theme field except id and position.
constexpr std::string_view kOkrsThemeFilterable[] = {
    "organization_id",      "cycle_id",   "organization_unit_id", "owner_member_id",
    "created_by_member_id", "title",      "description",          "archived_at",
    "inserted_at",          "updated_at",
};
// Five names. As with key results, position sorts and is the DefaultSort, position asc, without
// being a filter.
constexpr std::string_view kOkrsThemeSortable[] = {
    "title", "description", "position", "inserted_at", "updated_at",
};
// cycle comes with every theme, and aligned_okrs only on some answers.
constexpr EntityRelation kOkrsThemeRelations[] = {
    {"cycle", "OKR cycle", "always"},
    {"aligned_okrs", "OKRs aligned to this theme", "conditional"},
};

// okrs.check_in
constexpr EntityField kOkrsCheckInFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"okr_id", "ULID", "OKR checked in on"},
    {"member_id", "ULID", "Member who checked in"},
    {"confidence", "integer", "10=On Track, 20=At Risk, 30=Off Track, 40=Blocked"},
    {"note", "string", "Check-in note"},
    {"key_result_updates", "map", "New values by key result ID"},
    {"archived_at", "datetime", "Archived timestamp (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Five names. note, key_result_updates and archived_at are not filters.
constexpr std::string_view kOkrsCheckInFilterable[] = {
    "okr_id", "member_id", "confidence", "inserted_at", "updated_at",
};
// Three names: confidence and the two timestamps.
constexpr std::string_view kOkrsCheckInSortable[] = {
    "confidence",
    "inserted_at",
    "updated_at",
};
// The parent okr comes with every check-in.
constexpr EntityRelation kOkrsCheckInRelations[] = {
    {"okr", "Parent OKR", "always"},
};

// okrs.cycle_summary
constexpr EntityField kOkrsCycleSummaryFields[] = {
    {"cycle_id", "ULID", "OKR cycle ID"},
    {"organization_id", "ULID", "Organization ID"},
    {"start_date", "date", "First day of the cycle"},
    {"end_date", "date", "Last day of the cycle"},
    {"archived_at", "datetime", "Cycle archived timestamp"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
    {"theme_count", "integer", "Number of themes"},
    {"okr_total_count", "integer", "Number of OKRs"},
    {"okr_active_count", "integer", "Number of active OKRs"},
    {"okr_archived_count", "integer", "Number of archived OKRs"},
    {"okr_confidence_on_track_count", "integer", "OKRs on track"},
    {"okr_confidence_at_risk_count", "integer", "OKRs at risk"},
    {"okr_confidence_off_track_count", "integer", "OKRs off track"},
    {"okr_confidence_blocked_count", "integer", "OKRs blocked"},
    {"check_in_count", "integer", "Number of check-ins"},
    {"okr_has_check_in_count", "integer", "OKRs with at least one check-in"},
    {"kr_progress_avg", "float", "Average key result progress"},
};
// Four names: organization_id, the two dates and archived_at. None of the counts or the progress
// average is a filter.
constexpr std::string_view kOkrsCycleSummaryFilterable[] = {
    "organization_id",
    "start_date",
    "end_date",
    "archived_at",
};
// Four sort names, start_date and end_date first and kr_progress_avg last, so summaries can be
// ranked by average key result progress. DefaultSort start_date desc uses the first entry.
constexpr std::string_view kOkrsCycleSummarySortable[] = {
    "start_date",
    "end_date",
    "okr_total",
    "kr_progress_avg",
};

// okrs.okr_summary
constexpr EntityField kOkrsOkrSummaryFields[] = {
    {"okr_id", "ULID", "OKR ID"},
    {"organization_id", "ULID", "Organization ID"},
    {"cycle_id", "ULID", "OKR cycle ID"},
    {"theme_id", "ULID", "Aligned theme ID"},
    {"statement", "string", "Objective statement"},
    {"description", "string", "Objective details"},
    {"confidence", "integer", "Confidence level"},
    {"position", "integer", "Order within the cycle"},
    {"last_check_in_at", "datetime", "Latest check-in timestamp"},
    {"archived_at", "datetime", "Archived timestamp"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
    {"owner_member_id", "ULID", "Owner member ID"},
    {"owner_full_name", "string", "Owner's full name"},
    {"owner_preferred_name", "string", "Owner's preferred name"},
    {"organization_unit_id", "ULID", "Org unit ID"},
    {"organization_unit_name", "string", "Org unit name"},
    {"organization_unit_parent_id", "ULID", "Org unit's parent unit ID"},
    {"created_by_member_id", "ULID", "Member who created the OKR"},
    {"created_by_full_name", "string", "Creator's full name"},
    {"created_by_preferred_name", "string", "Creator's preferred name"},
    {"kr_count", "integer", "Number of key results"},
    {"kr_progress_avg", "float", "Average key result progress"},
    {"check_in_count", "integer", "Number of check-ins"},
    {"collaborator_count", "integer", "Number of collaborators"},
};

// okrs.theme_summary
constexpr EntityField kOkrsThemeSummaryFields[] = {
    {"theme_id", "ULID", "Theme ID"},
    {"organization_id", "ULID", "Organization ID"},
    {"cycle_id", "ULID", "OKR cycle ID"},
    {"title", "string", "Theme title"},
    {"description", "string", "Theme details"},
    {"position", "integer", "Order within the cycle"},
    {"archived_at", "datetime", "Archived timestamp"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
    {"owner_member_id", "ULID", "Owner member ID"},
    {"owner_full_name", "string", "Owner's full name"},
    {"owner_preferred_name", "string", "Owner's preferred name"},
    {"organization_unit_id", "ULID", "Org unit ID"},
    {"organization_unit_name", "string", "Org unit name"},
    {"organization_unit_parent_id", "ULID", "Org unit's parent unit ID"},
    {"created_by_member_id", "ULID", "Member who created the theme"},
    {"created_by_full_name", "string", "Creator's full name"},
    {"created_by_preferred_name", "string", "Creator's preferred name"},
    {"okr_count", "integer", "Number of OKRs"},
    {"kr_count", "integer", "Number of key results"},
    {"check_in_count", "integer", "Number of check-ins"},
    {"collaborator_count", "integer", "Number of collaborators"},
    {"okr_confidence_on_track_count", "integer", "OKRs on track"},
    {"okr_confidence_at_risk_count", "integer", "OKRs at risk"},
    {"okr_confidence_off_track_count", "integer", "OKRs off track"},
    {"okr_confidence_blocked_count", "integer", "OKRs blocked"},
    {"kr_progress_avg", "float", "Average key result progress"},
};

// engagement.survey
constexpr EntityField kEngagementSurveyFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"open_date", "date", "Date the survey opens"},
    {"close_date", "date", "Date the survey closes"},
    {"is_open", "boolean", "Whether the survey is currently open (computed)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Three names. The computed is_open and both timestamps are not filters.
constexpr std::string_view kEngagementSurveyFilterable[] = {
    "organization_id",
    "open_date",
    "close_date",
};
// The two survey dates plus inserted_at. DefaultSort open_date desc uses the first entry.
constexpr std::string_view kEngagementSurveySortable[] = {
    "open_date",
    "close_date",
    "inserted_at",
};
// questions come with every survey, and responses only on some answers.
constexpr EntityRelation kEngagementSurveyRelations[] = {
    {"questions", "Survey questions", "always"},
    {"responses", "Survey responses", "conditional"},
};

// engagement.survey_response
constexpr EntityField kEngagementSurveyResponseFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"survey_id", "ULID", "Survey responded to"},
    {"organization_id", "ULID", "Organization ID"},
    {"member_id", "ULID", "Responding member ID"},
    {"manager_member_id", "ULID", "Respondent's manager at time of response"},
    {"organization_unit_id", "ULID", "Respondent's org unit at time of response"},
    {"job_profile_id", "ULID", "Respondent's job profile at time of response"},
    {"submitted_at", "datetime", "Submission timestamp (null if in progress)"},
    {"is_submitted", "boolean", "Whether the response has been submitted (computed)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Seven names: the survey, organization and member IDs, the manager, unit and job profile recorded
// at response time, and submitted_at. The computed is_submitted is not a filter.
constexpr std::string_view kEngagementSurveyResponseFilterable[] = {
    "survey_id",      "organization_id", "member_id", "manager_member_id", "organization_unit_id",
    "job_profile_id", "submitted_at",
};
// Two names. This entity's DefaultSort is inserted_at asc, ascending where most entries descend.
constexpr std::string_view kEngagementSurveyResponseSortable[] = {
    "submitted_at",
    "inserted_at",
};
// Both answers and survey are conditional.
constexpr EntityRelation kEngagementSurveyResponseRelations[] = {
    {"answers", "Response answers", "conditional"},
    {"survey", "Parent survey", "conditional"},
};

// engagement.survey_question
constexpr EntityField kEngagementSurveyQuestionFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"title", "string", "Question text"},
    {"description", "string", "Question description/help text"},
    {"theme", "string", "Question theme (e.g. Growth, Belonging)"},
    {"order", "integer", "Display order"},
    {"archived_at", "datetime", "Archived timestamp (null if active)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Two names: theme and archived_at.
constexpr std::string_view kEngagementSurveyQuestionFilterable[] = {
    "theme",
    "archived_at",
};
// Three names. order is also the DefaultSort, order asc, and this entity's PageLimit is 50.
constexpr std::string_view kEngagementSurveyQuestionSortable[] = {
    "order",
    "theme",
    "inserted_at",
};

// engagement.survey_response_answer
constexpr EntityField kEngagementSurveyResponseAnswerFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"survey_response_id", "ULID", "Survey response ID"},
    {"survey_question_id", "ULID", "Survey question ID"},
    {"answer", "integer", "Numeric answer (e.g. 1-5)"},
    {"comment", "string", "Free-text comment (optional)"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Three names: the two parent IDs and the numeric answer. The free-text comment is not a filter.
constexpr std::string_view kEngagementSurveyResponseAnswerFilterable[] = {
    "survey_response_id",
    "survey_question_id",
    "answer",
};
// Only inserted_at sorts, and DefaultSort inserted_at asc uses it.
constexpr std::string_view kEngagementSurveyResponseAnswerSortable[] = {
    "inserted_at",
};
// survey_question is conditional.
constexpr EntityRelation kEngagementSurveyResponseAnswerRelations[] = {
    {"survey_question", "Associated question", "conditional"},
};

// engagement.survey_summary
constexpr EntityField kEngagementSurveySummaryFields[] = {
    {"survey_id", "ULID", "Survey ID"},
    {"organization_id", "ULID", "Organization ID"},
    {"open_date", "date", "Date the survey opens"},
    {"close_date", "date", "Date the survey closes"},
    {"is_open", "boolean", "Whether the survey is currently open (computed)"},
    {"total_responses", "integer", "Number of responses"},
    {"submitted_count", "integer", "Number of submitted responses"},
    {"submission_rate", "float", "Submission rate (0-1)"},
    {"positive_rate", "float", "Positive response rate (conditional on threshold)"},
    {"below_threshold", "boolean", "Whether response count is below threshold"},
};
// organization_id is the only filter.
constexpr std::string_view kEngagementSurveySummaryFilterable[] = {
    "organization_id",
};
// Five names: the two dates, the two rates and total_responses. None of them is a filter.
constexpr std::string_view kEngagementSurveySummarySortable[] = {
    "open_date", "close_date", "submission_rate", "positive_rate", "total_responses",
};

// accomplishments.entry
constexpr EntityField kAccomplishmentsEntryFields[] = {
    {"id", "ULID", "Unique identifier"},
    {"organization_id", "ULID", "Organization ID"},
    {"member_id", "ULID", "Member who logged the entry"},
    {"title", "string", "Entry title"},
    {"content", "string", "What was accomplished"},
    {"category", "string",
     "execute, create, maintain, plan, research, support, share, lead, learn"},
    {"entry_date", "date", "When it was accomplished"},
    {"inserted_at", "datetime", "Created timestamp"},
    {"updated_at", "datetime", "Last modified timestamp"},
};
// Five names: every field except id, organization_id, member_id and content.
constexpr std::string_view kAccomplishmentsEntryFilterable[] = {
    "title", "category", "entry_date", "inserted_at", "updated_at",
};
// Same five names as the filters.
constexpr std::string_view kAccomplishmentsEntrySortable[] = {
    "title", "category", "entry_date", "inserted_at", "updated_at",
};
// meta comes with every entry, though it is not one of the entry's Fields.
constexpr EntityRelation kAccomplishmentsEntryRelations[] = {
    {"meta", "Entry metadata", "always"},
};

// Twenty-eight entities, in blocks that follow kGroups order. Each sets Name, Description, the
// Fields, Filterable, Sortable and Relations spans, DefaultSort written as "<field> asc|desc", and
// PageLimit. A {} in a span slot gives an empty span. PageLimit is 100 everywhere except
// survey_response at 500 and survey_question at 50. okr_summary and theme_summary pass {} for both
// Filterable and Sortable. Descriptions end each line with \n, so the text keeps its line breaks.
constexpr Entity kCatalog[] = {
    {
        .Name = "organizations.organization",
        .Description = "The top-level container for all data in Kestrine. Every member,\n"
                       "review cycle, OKR, survey, and task belongs to an organization.\n"
                       "Organizations can be production or sandbox (for testing).",
        .Fields = kOrganizationsOrganizationFields,
        .Filterable = kOrganizationsOrganizationFilterable,
        .Sortable = kOrganizationsOrganizationSortable,
        .Relations = kOrganizationsOrganizationRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "organizations.member",
        .Description =
            "A member represents a person within an organization. Each member is linked\n"
            "to an account (login identity), has roles, can belong to an org unit,\n"
            "and can have multiple job assignments. A single account can have members\n"
            "in multiple organizations.",
        .Fields = kOrganizationsMemberFields,
        .Filterable = kOrganizationsMemberFilterable,
        .Sortable = kOrganizationsMemberSortable,
        .Relations = kOrganizationsMemberRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "organizations.account",
        .Description = "A login identity with name, email, and authentication credentials.\n"
                       "Accounts are separate from members — one account can belong to\n"
                       "multiple organizations as different members.",
        .Fields = kOrganizationsAccountFields,
        .Filterable = kOrganizationsAccountFilterable,
        .Sortable = kOrganizationsAccountSortable,
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "organizations.organizational_unit",
        .Description = "A department, team, or cost center within an organization.\n"
                       "Org units form a tree via parent_id, allowing nested structures\n"
                       "like Company > Engineering > Backend.",
        .Fields = kOrganizationsOrganizationalUnitFields,
        .Filterable = kOrganizationsOrganizationalUnitFilterable,
        .Sortable = kOrganizationsOrganizationalUnitSortable,
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "organizations.invitation",
        .Description = "A pending invitation to join an organization. Invitations are sent\n"
                       "via email and expire after a set period. Once claimed, the\n"
                       "claimed_by_member_id links to the new member record.",
        .Fields = kOrganizationsInvitationFields,
        .Filterable = kOrganizationsInvitationFilterable,
        .Sortable = kOrganizationsInvitationSortable,
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "organizations.member_job",
        .Description = "A job assignment linking a member to a job profile. Members can\n"
                       "have multiple job assignments (e.g. dual roles). Each assignment\n"
                       "has a title, employment type, and start date.",
        .Fields = kOrganizationsMemberJobFields,
        .Filterable = kOrganizationsMemberJobFilterable,
        .Sortable = kOrganizationsMemberJobSortable,
        .Relations = kOrganizationsMemberJobRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "organizations.job_profile",
        .Description = "A job classification defining group, family, role, level, and grade.\n"
                       "Job profiles are organization-wide definitions that get assigned\n"
                       "to members via member_job records.",
        .Fields = kOrganizationsJobProfileFields,
        .Filterable = kOrganizationsJobProfileFilterable,
        .Sortable = kOrganizationsJobProfileSortable,
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "reviews.review_cycle",
        .Description = "A time-boxed performance review campaign. Review cycles define the\n"
                       "review period, due dates for each phase (launch, individual reviews,\n"
                       "manager reviews, calibration, sharing, signing), and configuration\n"
                       "options like peer and upward reviews.",
        .Fields = kReviewsReviewCycleFields,
        .Filterable = kReviewsReviewCycleFilterable,
        .Sortable = kReviewsReviewCycleSortable,
        .Relations = kReviewsReviewCycleRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "reviews.review",
        .Description = "An individual review response within a review cycle. Each review\n"
                       "has a type (self, manager, peer, upward) and progresses through\n"
                       "statuses from created to signed or cancelled.",
        .Fields = kReviewsReviewFields,
        .Filterable = kReviewsReviewFilterable,
        .Sortable = kReviewsReviewSortable,
        .Relations = kReviewsReviewRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "reviews.reviewee",
        .Description = "A member being reviewed in a review cycle. The reviewee record\n"
                       "links a member to a cycle and serves as the parent for all\n"
                       "review responses about that member.",
        .Fields = kReviewsRevieweeFields,
        .Filterable = kReviewsRevieweeFilterable,
        .Sortable = kReviewsRevieweeSortable,
        .Relations = kReviewsRevieweeRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "reviews.competency",
        .Description = "A competency framework item used in performance reviews.\n"
                       "Competencies define the skills and behaviors that reviewers\n"
                       "assess during a review cycle.",
        .Fields = kReviewsCompetencyFields,
        .Filterable = kReviewsCompetencyFilterable,
        .Sortable = kReviewsCompetencySortable,
        .Relations = {},
        .DefaultSort = "name asc",
        .PageLimit = 100,
    },
    {
        .Name = "reviews.review_cycle_summary",
        .Description = "A read-only aggregated view of review cycle metrics. Includes\n"
                       "reviewee and review counts by type and status, plus average\n"
                       "ratings for performance, delivery, and behaviour.",
        .Fields = kReviewsReviewCycleSummaryFields,
        .Filterable = kReviewsReviewCycleSummaryFilterable,
        .Sortable = kReviewsReviewCycleSummarySortable,
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "tasks.board",
        .Description = "A task board for a team or project. Boards contain tasks and\n"
                       "have member assignments that control who can see and manage\n"
                       "tasks on the board.",
        .Fields = kTasksBoardFields,
        .Filterable = kTasksBoardFilterable,
        .Sortable = kTasksBoardSortable,
        .Relations = kTasksBoardRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "tasks.task",
        .Description = "An individual task on a board. Tasks have an assignee, creator,\n"
                       "status (open/complete), scheduling priority (now/next/later),\n"
                       "and optional due date.",
        .Fields = kTasksTaskFields,
        .Filterable = kTasksTaskFilterable,
        .Sortable = kTasksTaskSortable,
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.cycle",
        .Description = "A time-boxed OKR cycle (e.g. Q1 2025). Cycles define the period\n"
                       "for setting and tracking objectives. They can be archived when\n"
                       "complete.",
        .Fields = kOkrsCycleFields,
        .Filterable = kOkrsCycleFilterable,
        .Sortable = kOkrsCycleSortable,
        .Relations = kOkrsCycleRelations,
        .DefaultSort = "start_date desc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.okr",
        .Description = "An objective with key results. OKRs belong to a cycle and\n"
                       "optionally align to a theme. They have an owner, confidence\n"
                       "level, and track progress via key results and check-ins.",
        .Fields = kOkrsOkrFields,
        .Filterable = kOkrsOkrFilterable,
        .Sortable = kOkrsOkrSortable,
        .Relations = kOkrsOkrRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.key_result",
        .Description = "A measurable outcome under an objective. Key results have a\n"
                       "start value, target value, and current value to track progress.\n"
                       "They are ordered by position within their parent OKR.",
        .Fields = kOkrsKeyResultFields,
        .Filterable = kOkrsKeyResultFilterable,
        .Sortable = kOkrsKeyResultSortable,
        .Relations = kOkrsKeyResultRelations,
        .DefaultSort = "position asc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.theme",
        .Description = "A strategic objective for alignment. Themes group related OKRs\n"
                       "under a common strategic direction. They have an owner and can\n"
                       "be scoped to an org unit.",
        .Fields = kOkrsThemeFields,
        .Filterable = kOkrsThemeFilterable,
        .Sortable = kOkrsThemeSortable,
        .Relations = kOkrsThemeRelations,
        .DefaultSort = "position asc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.check_in",
        .Description = "A progress update on an OKR. Check-ins capture confidence level,\n"
                       "a note, and key result value updates. They provide a timeline\n"
                       "of progress for each objective.",
        .Fields = kOkrsCheckInFields,
        .Filterable = kOkrsCheckInFilterable,
        .Sortable = kOkrsCheckInSortable,
        .Relations = kOkrsCheckInRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.cycle_summary",
        .Description = "A read-only aggregated view of OKR cycle metrics. Includes\n"
                       "theme counts, OKR totals (active/archived), confidence\n"
                       "distribution, check-in counts, and average key result progress.",
        .Fields = kOkrsCycleSummaryFields,
        .Filterable = kOkrsCycleSummaryFilterable,
        .Sortable = kOkrsCycleSummarySortable,
        .Relations = {},
        .DefaultSort = "start_date desc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.okr_summary",
        .Description = "A read-only aggregated view of OKR metrics with owner and org\n"
                       "unit information. Useful for reporting and dashboards without\n"
                       "needing to join multiple entities.",
        .Fields = kOkrsOkrSummaryFields,
        .Filterable = {},
        .Sortable = {},
        .Relations = {},
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
    {
        .Name = "okrs.theme_summary",
        .Description = "A read-only aggregated view of theme metrics with owner and org\n"
                       "unit information. Includes OKR counts, key result counts,\n"
                       "confidence distribution, and average progress.",
        .Fields = kOkrsThemeSummaryFields,
        .Filterable = {},
        .Sortable = {},
        .Relations = {},
        .DefaultSort = "position asc",
        .PageLimit = 100,
    },
    {
        .Name = "engagement.survey",
        .Description = "An engagement survey campaign. Surveys have an open and close\n"
                       "date and contain a set of questions. Responses are collected\n"
                       "from members during the open period.",
        .Fields = kEngagementSurveyFields,
        .Filterable = kEngagementSurveyFilterable,
        .Sortable = kEngagementSurveySortable,
        .Relations = kEngagementSurveyRelations,
        .DefaultSort = "open_date desc",
        .PageLimit = 100,
    },
    {
        .Name = "engagement.survey_response",
        .Description = "An individual survey response from a member. Captures the\n"
                       "respondent's context at time of response (manager, org unit,\n"
                       "job profile) for demographic analysis.",
        .Fields = kEngagementSurveyResponseFields,
        .Filterable = kEngagementSurveyResponseFilterable,
        .Sortable = kEngagementSurveyResponseSortable,
        .Relations = kEngagementSurveyResponseRelations,
        .DefaultSort = "inserted_at asc",
        .PageLimit = 500,
    },
    {
        .Name = "engagement.survey_question",
        .Description = "A survey question definition. Questions have a theme for\n"
                       "grouping (e.g. Growth, Belonging) and an order for display.\n"
                       "Questions can be archived when no longer in use.",
        .Fields = kEngagementSurveyQuestionFields,
        .Filterable = kEngagementSurveyQuestionFilterable,
        .Sortable = kEngagementSurveyQuestionSortable,
        .Relations = {},
        .DefaultSort = "order asc",
        .PageLimit = 50,
    },
    {
        .Name = "engagement.survey_response_answer",
        .Description = "An answer to a survey question within a response. Contains\n"
                       "a numeric answer (typically 1-5 Likert scale) and an optional\n"
                       "free-text comment.",
        .Fields = kEngagementSurveyResponseAnswerFields,
        .Filterable = kEngagementSurveyResponseAnswerFilterable,
        .Sortable = kEngagementSurveyResponseAnswerSortable,
        .Relations = kEngagementSurveyResponseAnswerRelations,
        .DefaultSort = "inserted_at asc",
        .PageLimit = 100,
    },
    {
        .Name = "engagement.survey_summary",
        .Description = "A read-only aggregated view of survey metrics. Includes\n"
                       "response counts, submission rate, and positive response rate\n"
                       "for quick survey health checks.",
        .Fields = kEngagementSurveySummaryFields,
        .Filterable = kEngagementSurveySummaryFilterable,
        .Sortable = kEngagementSurveySummarySortable,
        .Relations = {},
        .DefaultSort = "open_date desc",
        .PageLimit = 100,
    },
    {
        .Name = "accomplishments.entry",
        .Description = "An achievement record logged by a member. Accomplishments\n"
                       "capture what was done, when, and in what category. They feed\n"
                       "into performance reviews as evidence.",
        .Fields = kAccomplishmentsEntryFields,
        .Filterable = kAccomplishmentsEntryFilterable,
        .Sortable = kAccomplishmentsEntrySortable,
        .Relations = kAccomplishmentsEntryRelations,
        .DefaultSort = "inserted_at desc",
        .PageLimit = 100,
    },
};

// Six headings, each paired with the prefix its entities' names start with. Every Name in kCatalog
// starts with exactly one of these prefixes. The trailing dot ties each prefix to the part before
// the dot, so a prefix cannot match a longer first word.
constexpr EntityGroup kGroups[] = {
    {"Organizations", "organizations."},
    {"Reviews", "reviews."},
    {"Tasks", "tasks."},
    {"OKRs", "okrs."},
    {"Engagement", "engagement."},
    {"Accomplishments", "accomplishments."},
};

// Pairs an entity name with its one-line list text. Both are views, so the array below can be
// constexpr.
struct ShortDescription {
  // Must equal an Entity Name exactly, because it becomes the key in the map.
  std::string_view name;
  // The text copied into the map under that key.
  std::string_view text;
};
// One entry per kCatalog entity, in the same order, 28 in all.
constexpr ShortDescription kShortDescriptions[] = {
    {"organizations.organization", "Top-level container for all data"},
    {"organizations.member", "Person within an organization"},
    {"organizations.account", "Login identity (name, email)"},
    {"organizations.organizational_unit", "Department, team, or cost center"},
    {"organizations.invitation", "Pending invitation to join"},
    {"organizations.member_job", "Job assignment for a member"},
    {"organizations.job_profile", "Job group, family, level, grade"},
    {"reviews.review_cycle", "Time-boxed review campaign"},
    {"reviews.review", "Individual review response"},
    {"reviews.reviewee", "Member being reviewed in a cycle"},
    {"reviews.competency", "Competency framework item"},
    {"reviews.review_cycle_summary", "Aggregated cycle metrics (read-only view)"},
    {"tasks.board", "Task board for a team or project"},
    {"tasks.task", "Individual task on a board"},
    {"okrs.cycle", "Time-boxed OKR cycle"},
    {"okrs.okr", "Objective with key results"},
    {"okrs.key_result", "Measurable outcome under an objective"},
    {"okrs.theme", "Strategic objective for alignment"},
    {"okrs.check_in", "Progress update on an OKR"},
    {"okrs.cycle_summary", "Aggregated cycle metrics (read-only view)"},
    {"okrs.okr_summary", "Aggregated OKR metrics with owner/unit info (read-only view)"},
    {"okrs.theme_summary", "Aggregated theme metrics (read-only view)"},
    {"engagement.survey", "Engagement survey campaign"},
    {"engagement.survey_response", "Individual survey response"},
    {"engagement.survey_question", "Survey question definition"},
    {"engagement.survey_response_answer", "Answer to a survey question"},
    {"engagement.survey_summary", "Aggregated survey metrics (read-only view)"},
    {"accomplishments.entry", "Achievement record"},
};

// The mutable map behind entityShortDescriptions. As a function-local static it is built on its
// first call, so callers in other translation units never see it unconstructed. std::less<> lets a
// lookup take a string_view without first building a std::string.
std::map<std::string, std::string, std::less<>>& shortDescriptionTable() {
  // Starts empty, and only initEntityShortDescriptions fills it.
  static std::map<std::string, std::string, std::less<>> table;
  return table;
}

}  // namespace

// A span over the static kCatalog array: 28 entries, valid for the whole run, with no setup
// needed.
std::span<const Entity> entityCatalog() {
  return kCatalog;
}

// A span over the six kGroups entries, with the same lifetime as the catalogue span.
std::span<const EntityGroup> entityGroups() {
  return kGroups;
}

// A read-only view of the map. It is empty until initEntityShortDescriptions has run, so any
// lookup before then finds nothing.
const std::map<std::string, std::string, std::less<>>& entityShortDescriptions() {
  return shortDescriptionTable();
}

// Copies each short text into the map as owned strings. insert_or_assign makes a second call
// rewrite the same 28 keys instead of failing or growing the map.
void initEntityShortDescriptions() {
  auto& table = shortDescriptionTable();
  for (const auto& entry : kShortDescriptions) {
    // A name repeated in kShortDescriptions would keep its later text.
    table.insert_or_assign(std::string(entry.name), std::string(entry.text));
  }
}

}  // namespace kt::cmd
