#!/usr/bin/env python3
"""Writes bench/members-page.json: page 1 of the list-members answer for an
organization of 100 members in pages of 100, as tools/fake-platform/sample_org.py
builds it (the same records `bench/members-list.sh` serves), in compact JSON with
the keys in the platform's order. record_road_bench reads it at start-up.

  bench/members_page.py          regenerate bench/members-page.json
"""
import json
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(here, "..", "tools", "fake-platform"))
import sample_org  # noqa: E402

MEMBERS = 100


def main():
    members = sample_org.generated_members(MEMBERS)
    # list_routes starts with the catch-all for pages past the end; page 1 follows.
    page = sample_org.list_routes(members, MEMBERS)[1]
    assert page["match"] == {"page": 1} and len(page["body"]["data"]) == MEMBERS
    with open(os.path.join(here, "members-page.json"), "w", encoding="utf-8") as out:
        out.write(json.dumps(page["body"], ensure_ascii=False, separators=(",", ":")))
        out.write("\n")


if __name__ == "__main__":
    main()
