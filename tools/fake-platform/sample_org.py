#!/usr/bin/env python3
"""Writes a routes file for tools/fake-platform: one sample organization.

The default run writes sample-org.json beside this script (committed, so the
demo needs no generation step): a few dozen members of "Harborview Analytics"
with accounts, org units, managers and job histories, the session endpoint
answering as one of them, and the member operations that `kt members list`,
`get`, `get-for-account` and `reporting-line` call.

  sample_org.py                       regenerate sample-org.json
  sample_org.py --members 10000 --page-size 100 --list-only -o FILE
                                      a large organization for benchmarks

Routes that depend on the request body carry "match": the route answers only
requests whose JSON body holds those top-level values. The fake platform lets
the last route that fits answer, so each operation starts with its catch-all.
"""
import argparse
import json
import os
import uuid

NAMESPACE = uuid.UUID("6f1c2a3e-9b7d-4c55-8e21-0d4b7a9c1e33")
ORG_NAME = "Harborview Analytics"
STAMP = "2024-01-08T09:30:00Z"


CROCKFORD = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
EPOCH_MS = 1704706200000  # 2024-01-08T09:30:00Z


def ident(kind, key):
    """A ULID, as the platform's IDs are, derived from the name so that the file
    is the same on every run: a time part near STAMP and a hashed random part."""
    digest = uuid.uuid5(NAMESPACE, f"{kind}:{key}").int
    ms = EPOCH_MS + (digest >> 100) % 86_400_000
    value = (ms << 80) | (digest & ((1 << 80) - 1))
    return "".join(CROCKFORD[(value >> (5 * i)) & 31] for i in reversed(range(26)))


ORG_ID = ident("org", ORG_NAME)

UNITS = [
    ("leadership", "Leadership", None),
    ("engineering", "Engineering", "leadership"),
    ("platform", "Platform Engineering", "engineering"),
    ("data", "Data Science", "engineering"),
    ("product", "Product", "leadership"),
    ("design", "Design", "product"),
    ("people", "People Operations", "leadership"),
    ("sales", "Sales", "leadership"),
    ("finance", "Finance", "leadership"),
]

# (key, full name, preferred name, pronouns, unit, manager key, roles, jobs)
# jobs: (title, start date, employment type, (family, role, level, level name, grade) or None)
PEOPLE = [
    ("morgan", "Morgan Achterberg", None, "she/her", "leadership", None,
     ["member", "manager", "system_administrator"],
     [("Chief Executive Officer", "2019-02-01", "full_time",
       ("Executive", "Chief Executive Officer", "9", "Executive", "E1"))]),
    ("tobias", "Tobias Lindqvist", "Tobi", "he/him", "engineering", "morgan",
     ["member", "manager"],
     [("VP Engineering", "2019-06-10", "full_time",
       ("Engineering", "VP Engineering", "8", "Vice President", "E2"))]),
    ("amara", "Amara Okafor", None, "she/her", "product", "morgan", ["member", "manager"],
     [("Head of Product", "2020-01-13", "full_time",
       ("Product", "Head of Product", "8", "Head", "E2"))]),
    ("dana", "Dana Whitfield", None, "they/them", "people", "morgan",
     ["member", "manager", "people_operations"],
     [("People Partner", "2019-09-02", "full_time",
       ("People", "People Partner", "5", "Senior", "M2")),
      ("Head of People", "2022-04-01", "full_time",
       ("People", "Head of People", "7", "Head", "E3"))]),
    ("rafael", "Rafael Domínguez", None, "he/him", "sales", "morgan", ["member", "manager"],
     [("VP Sales", "2020-03-02", "full_time",
       ("Sales", "VP Sales", "8", "Vice President", "E2"))]),
    ("ingrid", "Ingrid Halvorsen", None, "she/her", "finance", "morgan", ["member", "manager"],
     [("Chief Financial Officer", "2020-07-20", "full_time",
       ("Finance", "Chief Financial Officer", "9", "Executive", "E1"))]),
    ("wei", "Wei Zhang", None, "he/him", "platform", "tobias", ["member", "manager"],
     [("Senior Software Engineer", "2019-11-04", "full_time",
       ("Engineering", "Software Engineer", "5", "Senior", "P3")),
      ("Engineering Manager", "2021-08-16", "full_time",
       ("Engineering", "Engineering Manager", "6", "Manager", "M1"))]),
    ("priya", "Priya Raman", None, "she/her", "platform", "wei", ["member"],
     [("Software Engineer", "2021-02-15", "full_time",
       ("Engineering", "Software Engineer", "3", "Mid-level", "P2")),
      ("Senior Software Engineer", "2023-04-01", "full_time",
       ("Engineering", "Software Engineer", "5", "Senior", "P3"))]),
    ("jonah", "Jonah Feldman", None, "he/him", "platform", "wei", ["member"],
     [("Software Engineer", "2022-05-09", "full_time",
       ("Engineering", "Software Engineer", "3", "Mid-level", "P2"))]),
    ("sofia", "Sofia Marchetti", None, "she/her", "platform", "wei", ["member"],
     [("Site Reliability Engineer", "2021-10-18", "full_time",
       ("Engineering", "Site Reliability Engineer", "4", "Mid-level", "P2"))]),
    ("kwame", "Kwame Mensah", None, "he/him", "platform", "wei", ["member"],
     [("Junior Software Engineer", "2023-09-04", "full_time",
       ("Engineering", "Software Engineer", "2", "Junior", "P1"))]),
    ("elena", "Elena Petrova", None, "she/her", "platform", "wei", ["member"],
     [("Platform Contractor", "2024-01-15", "contractor", None)]),
    ("hiroshi", "Hiroshi Tanaka", None, "he/him", "data", "tobias", ["member", "manager"],
     [("Data Science Lead", "2020-09-14", "full_time",
       ("Data", "Data Scientist", "6", "Lead", "M1"))]),
    ("aisha", "Aisha Rahman", None, "she/her", "data", "hiroshi", ["member"],
     [("Data Scientist", "2021-06-01", "full_time",
       ("Data", "Data Scientist", "4", "Mid-level", "P2"))]),
    ("liam", "Liam O'Connor", None, "he/him", "data", "hiroshi", ["member"],
     [("Analytics Engineer", "2022-02-21", "full_time",
       ("Data", "Analytics Engineer", "3", "Mid-level", "P2"))]),
    ("mei", "Mei Lin Chou", "Mei", "she/her", "data", "hiroshi", ["member"],
     [("Machine Learning Engineer", "2023-03-13", "part_time",
       ("Data", "Machine Learning Engineer", "4", "Mid-level", "P2"))]),
    ("noah", "Noah Brennan", None, None, "data", "hiroshi", ["member"], []),
    ("claire", "Claire Dubois", None, "she/her", "product", "amara", ["member", "manager"],
     [("Senior Product Manager", "2020-11-02", "full_time",
       ("Product", "Product Manager", "5", "Senior", "P3"))]),
    ("mateo", "Mateo Alvarez", None, "he/him", "product", "claire", ["member"],
     [("Product Manager", "2022-07-11", "full_time",
       ("Product", "Product Manager", "3", "Mid-level", "P2"))]),
    ("hannah", "Hannah Schmidt", None, "she/her", "product", "claire", ["member"],
     [("Associate Product Manager", "2023-08-28", "full_time",
       ("Product", "Product Manager", "2", "Associate", "P1"))]),
    ("yusuf", "Yusuf Demir", None, "he/him", "design", "amara", ["member", "manager"],
     [("Design Lead", "2020-04-06", "full_time",
       ("Design", "Product Designer", "6", "Lead", "M1"))]),
    ("grace", "Grace Kim", None, "she/her", "design", "yusuf", ["member"],
     [("Product Designer", "2021-09-20", "full_time",
       ("Design", "Product Designer", "4", "Mid-level", "P2"))]),
    ("oliver", "Oliver Grant", None, "he/him", "design", "yusuf", ["member"],
     [("UX Researcher", "2022-10-03", "full_time",
       ("Design", "UX Researcher", "3", "Mid-level", "P2"))]),
    ("fatima", "Fatima Al-Sayed", None, "she/her", "design", "yusuf", ["member"],
     [("Freelance Illustrator", "2024-02-05", "contractor", None)]),
    ("ruth", "Ruth Abernathy", None, "she/her", "people", "dana", ["member", "people_operations"],
     [("People Operations Specialist", "2021-01-11", "full_time",
       ("People", "People Operations Specialist", "3", "Mid-level", "P2"))]),
    ("samuel", "Samuel Osei", None, "he/him", "people", "dana", ["member"],
     [("Talent Acquisition Partner", "2022-03-07", "full_time",
       ("People", "Recruiter", "4", "Mid-level", "P2"))]),
    ("lucia", "Lucía Fernández", None, "she/her", "sales", "rafael", ["member", "manager"],
     [("Account Executive", "2020-08-03", "full_time",
       ("Sales", "Account Executive", "4", "Mid-level", "P2")),
      ("Sales Manager", "2022-09-01", "full_time",
       ("Sales", "Sales Manager", "6", "Manager", "M1"))]),
    ("ethan", "Ethan Walsh", None, "he/him", "sales", "lucia", ["member"],
     [("Account Executive", "2021-05-17", "full_time",
       ("Sales", "Account Executive", "4", "Mid-level", "P2"))]),
    ("zara", "Zara Hussain", None, "she/her", "sales", "lucia", ["member"],
     [("Sales Development Representative", "2023-01-09", "full_time",
       ("Sales", "Sales Development Representative", "2", "Junior", "P1"))]),
    ("benjamin", "Benjamin Clarke", "Ben", "he/him", "sales", "lucia", ["member"],
     [("Account Executive", "2022-11-14", "full_time",
       ("Sales", "Account Executive", "", "", ""))]),
    ("nadia", "Nadia Kowalski", None, "she/her", "sales", "rafael", ["member"],
     [("Customer Success Manager", "2021-03-22", "full_time",
       ("Sales", "Customer Success Manager", "4", "Mid-level", "P2"))]),
    ("arjun", "Arjun Mehta", None, "he/him", "finance", "ingrid", ["member", "manager"],
     [("Finance Manager", "2021-04-12", "full_time",
       ("Finance", "Finance Manager", "6", "Manager", "M1"))]),
    ("chloe", "Chloe Martin", None, "she/her", "finance", "arjun", ["member"],
     [("Financial Analyst", "2022-06-20", "full_time",
       ("Finance", "Financial Analyst", "3", "Mid-level", "P2"))]),
    ("david", "David Levi", None, "he/him", "finance", "arjun", ["member"],
     [("Accountant", "2023-05-15", "part_time",
       ("Finance", "Accountant", "3", "Mid-level", "P2"))]),
    ("isabel", "Isabel Costa", None, "she/her", None, "dana", ["member"],
     [("Executive Assistant", "2022-01-17", "full_time", None)]),
]

# The signed-in account of the sample session.
SESSION_MEMBER = "dana"

FIRST_NAMES = [
    "Ava", "Ben", "Carmen", "Dmitri", "Esther", "Farid", "Gemma", "Hugo", "Ines", "Jasper",
    "Keiko", "Leon", "Maya", "Nikhil", "Olga", "Pablo", "Quinn", "Rosa", "Stefan", "Tara",
    "Umar", "Vera", "Wyatt", "Ximena", "Yara", "Zoltan", "Amelia", "Bruno", "Chiara", "Diego",
    "Elif", "Finn", "Greta", "Hamza", "Isla", "Joaquin", "Kira", "Lukas", "Marta", "Nils",
]
LAST_NAMES = [
    "Andersen", "Bianchi", "Castillo", "Dubois", "Eriksen", "Fischer", "Gallagher", "Haddad",
    "Ivanova", "Jansen", "Kaur", "Lombardi", "Moreau", "Nakamura", "Ortega", "Popescu",
    "Quintero", "Rossi", "Sato", "Takahashi", "Ueda", "Varga", "Weber", "Xu", "Yilmaz",
    "Zielinski", "Adeyemi", "Brandt", "Costa", "Delgado", "Engel", "Farouk", "Novak", "Park",
]
GENERATED_TITLES = [
    ("Software Engineer", "Engineering", "3", "Mid-level", "P2", "platform"),
    ("Data Analyst", "Data", "3", "Mid-level", "P2", "data"),
    ("Product Designer", "Design", "4", "Mid-level", "P2", "design"),
    ("Account Executive", "Sales", "4", "Mid-level", "P2", "sales"),
    ("Financial Analyst", "Finance", "3", "Mid-level", "P2", "finance"),
    ("Product Manager", "Product", "4", "Mid-level", "P2", "product"),
]


def unit_record(key):
    for k, name, parent in UNITS:
        if k == key:
            return {
                "id": ident("unit", k),
                "name": name,
                "parent_id": ident("unit", parent) if parent else None,
                "organization_id": ORG_ID,
                "inserted_at": STAMP,
                "updated_at": STAMP,
            }
    raise KeyError(key)


def email_of(full_name):
    ascii_name = full_name.lower()
    for a, b in (("í", "i"), ("ú", "u"), ("é", "e"), ("á", "a"), ("'", ""), ("-", "")):
        ascii_name = ascii_name.replace(a, b)
    return ".".join(ascii_name.split()) + "@harborview.example"


def member_record(key, full_name, preferred, pronouns, unit, manager, roles, jobs, index):
    member_id = ident("member", key)
    account_id = ident("account", key)
    record = {
        "id": member_id,
        "status": 0,
        "employee_identifier": f"HV-{1000 + index}",
        "manager_member_id": ident("member", manager) if manager else None,
        "roles": roles,
        "account_id": account_id,
        "organization_id": ORG_ID,
        "organization_unit_id": ident("unit", unit) if unit else None,
        "join_date": jobs[0][1] if jobs else "2023-06-01",
        "leave_date": None,
        "hris_sync_suppressed_at": None,
        "inserted_at": STAMP,
        "updated_at": STAMP,
        "account": {
            "id": account_id,
            "email": email_of(full_name),
            "full_name": full_name,
            "preferred_name": preferred,
            "pronouns": pronouns,
            "confirmed_at": STAMP,
            "avatar_url": None,
            "kind": 0,
            "inserted_at": STAMP,
            "updated_at": STAMP,
        },
    }
    if unit:
        record["organization_unit"] = unit_record(unit)
    record["jobs"] = []
    for n, (title, start, employment, profile) in enumerate(jobs):
        job = {
            "id": ident("job", f"{key}:{n}"),
            "organization_id": ORG_ID,
            "member_id": member_id,
            "title": title,
            "description": None,
            "employment_type": employment,
            "start_date": start,
            "inserted_at": STAMP,
            "updated_at": STAMP,
        }
        if profile:
            family, role, level, level_name, grade = profile
            job["job_profile"] = {
                "id": ident("profile", f"{family}:{role}:{level}"),
                "job_group": "Individual Contributor" if grade.startswith("P") else "Management",
                "family": family,
                "role": role,
                "level": level,
                "level_name": level_name,
                "grade": grade,
                "organization_id": ORG_ID,
                "inserted_at": STAMP,
                "updated_at": STAMP,
            }
        record["jobs"].append(job)
    if not record["jobs"]:
        del record["jobs"]
    return record


def sample_members():
    return [member_record(*person, index=i) for i, person in enumerate(PEOPLE)]


def generated_members(count):
    """count members under the sample leadership, with made-up names."""
    members = sample_members()[: min(count, 6)]
    managers = [m["id"] for m in members]
    i = len(members)
    while len(members) < count:
        first = FIRST_NAMES[i % len(FIRST_NAMES)]
        last = LAST_NAMES[(i // len(FIRST_NAMES)) % len(LAST_NAMES)]
        title, family, level, level_name, grade, unit = GENERATED_TITLES[i % len(GENERATED_TITLES)]
        key = f"gen{i}"
        record = member_record(
            key, f"{first} {last}", None, None, unit, None, ["member"],
            [(title, f"20{18 + i % 6}-{1 + i % 12:02d}-{1 + i % 28:02d}", "full_time",
              (family, title, level, level_name, grade))], i)
        record["manager_member_id"] = managers[i % len(managers)]
        members.append(record)
        i += 1
    return members


def pagination(page, page_size, total):
    page_count = max(1, (total + page_size - 1) // page_size)
    result = {"page": page, "page_size": page_size, "page_count": page_count}
    if page < page_count:
        result["page_next"] = page + 1
    result["item_count"] = total
    return result


def api_path(operation):
    return f"/api/v1/o/{ORG_ID}/organizations/{operation}"


def not_found(operation):
    return {"method": "POST", "path": api_path(operation), "status": 404,
            "body": {"error": {"code": "not_found", "message": "member not found"}}}


def list_routes(members, page_size):
    pages = max(1, (len(members) + page_size - 1) // page_size)
    # A page past the end answers an empty page, as the platform does.
    routes = [{
        "method": "POST",
        "path": api_path("list-members"),
        "body": {"data": [], "pagination": pagination(pages, page_size, len(members))},
    }]
    for page in range(1, pages + 1):
        chunk = members[(page - 1) * page_size: page * page_size]
        routes.append({
            "method": "POST",
            "path": api_path("list-members"),
            "match": {"page": page},
            "body": {"data": chunk, "pagination": pagination(page, page_size, len(members))},
        })
    return routes


def chain_to_top(member, by_id):
    """The member's managers from the top of the organization down to the member."""
    chain, seen = [], set()
    while member and member["id"] not in seen:
        seen.add(member["id"])
        chain.append(member)
        member = by_id.get(member["manager_member_id"])
    return list(reversed(chain))


def lookup_routes(members):
    by_id = {m["id"]: m for m in members}
    routes = [not_found("get-member")]
    for m in members:
        routes.append({"method": "POST", "path": api_path("get-member"),
                       "match": {"member_id": m["id"]}, "body": {"data": m}})
    routes.append(not_found("get-member-by-account-id"))
    for m in members:
        routes.append({"method": "POST", "path": api_path("get-member-by-account-id"),
                       "match": {"account_id": m["account_id"]}, "body": {"data": m}})
    routes.append(not_found("all-members-for-reporting-line"))
    for m in members:
        routes.append({"method": "POST", "path": api_path("all-members-for-reporting-line"),
                       "match": {"manager_member_id": m["id"]},
                       "body": {"data": chain_to_top(m, by_id)}})
    return routes


def session_route(members):
    me = next(m for m in members if m["id"] == ident("member", SESSION_MEMBER))
    membership = {k: v for k, v in me.items() if k not in ("jobs", "organization_unit")}
    membership["organization"] = {"id": ORG_ID, "name": ORG_NAME, "status": 0, "purpose": 0,
                                  "inserted_at": STAMP, "updated_at": STAMP}
    return {"method": "GET", "path": "/api/session/",
            "body": {"data": {"account": me["account"], "members": [membership],
                              "impersonation": None}}}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--members", type=int, default=0,
                        help="number of members (default: the sample organization)")
    parser.add_argument("--page-size", type=int, default=20,
                        help="members per list page (default 20)")
    parser.add_argument("--list-only", action="store_true",
                        help="only the session and list-members routes")
    parser.add_argument("-o", "--output", default=os.path.join(here, "sample-org.json"))
    args = parser.parse_args()

    members = generated_members(args.members) if args.members else sample_members()
    routes = [session_route(members)] + list_routes(members, args.page_size)
    if not args.list_only:
        routes += lookup_routes(members)
    # One route per line: small enough to commit, and a diff shows which routes changed.
    with open(args.output, "w", encoding="utf-8") as out:
        out.write('{"routes": [\n')
        out.write(",\n".join(json.dumps(r, ensure_ascii=False, separators=(",", ":"))
                             for r in routes))
        out.write("\n]}\n")


if __name__ == "__main__":
    main()
