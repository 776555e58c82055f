#!/usr/bin/env python3
"""Writes the host record classes, the factory table, the field-name constants and the
host's schema tables from the class table (hostclasses.json).

  gen_records.py TABLE OUTDIR      write the sources into OUTDIR/host/records
  gen_records.py TABLE --list      print the names of the files it writes
  gen_records.py TABLE --check     only check the table

The table is refused (exit status 1, a message naming the fault) when it is inconsistent,
in particular when a field that an abstract base declares stands at different numbers in
two tables derived from it: the accessors cache one number per accessor for every class.
"""
import json
import os
import sys

CLASS_COUNT = 585
ROOTS = ("AW::CRoRecord", "AW::CRoContainer")
TYPES = {
    # type: (C++ value type, setter parameter, remote getter, remote setter, schema enum)
    "text": ("AnsiString", "const AnsiString&", "GetAString", "SetAString", "Text"),
    "memo": ("AnsiString", "const AnsiString&", "GetAMemo", "SetAMemo", "Memo"),
    "int": ("int", "int", "GetInteger", "SetInteger", "Int"),
    "int64": ("__int64", "__int64", "GetInt64", "SetInt64", "Int64"),
    "bool": ("bool", "bool", "GetBoolean", "SetBoolean", "Bool"),
    "date": ("TDateTime", "const TDateTime&", "GetDate", "SetDate", "Date"),
    "time": ("TDateTime", "const TDateTime&", "GetTime", "SetTime", "Time"),
    "date-time": ("TDateTime", "const TDateTime&", "GetDateTime", "SetDateTime", "DateTime"),
}
KEY_TYPES = {"int64": "__int64", "int": "int", "text": "const AnsiString&"}
HEADER_NOTE = "// Generated from host/records/hostclasses.json by host/records/gen_records.py; do not edit.\n"


class TableError(Exception):
    pass


def series_members(field):
    """Column names of a field entry: one, or the members of its series."""
    name, count = field["name"], field.get("series", 0)
    if not count:
        return [name]
    # F_INTERVAL_0 -> F_INTERVAL_0..7, F_USER_DEF_00 -> F_USER_DEF_00..39
    stem = name.rstrip("0")
    width = len(name) - len(stem)
    return [stem + str(i).zfill(width) for i in range(count)]


def accessor_stem(field):
    """The accessor's name after Get/Set: a series drops its first member's number."""
    if field.get("series"):
        return field["name"].rstrip("0").rstrip("_")
    return field["name"]


class Model:
    def __init__(self, data):
        if data.get("format") != 1:
            raise TableError("unknown table format %r" % data.get("format"))
        self.bases = {}
        for b in data["bases"]:
            if b["name"] in self.bases:
                raise TableError("abstract base %s twice" % b["name"])
            self.bases[b["name"]] = b
        entries = data["classes"]
        if len(entries) != CLASS_COUNT:
            raise TableError("the table holds %d class numbers, not %d" % (len(entries), CLASS_COUNT))
        self.by_no = {}
        self.classes = {}
        for i, c in enumerate(entries):
            if c.get("no") != i:
                raise TableError("entry %d carries class number %r" % (i, c.get("no")))
            self.by_no[i] = c
            if c.get("none"):
                continue
            if c["name"] in self.classes or c["name"] in self.bases:
                raise TableError("class %s twice" % c["name"])
            self.classes[c["name"]] = c
        self.check()

    # -- relations ---------------------------------------------------------------------
    def entry(self, name):
        return self.classes.get(name) or self.bases.get(name)

    def ancestors(self, name):
        """Abstract bases of a class, nearest first."""
        out = []
        b = self.entry(name)["base"]
        while b not in ROOTS:
            if b not in self.bases:
                raise TableError("%s: unknown base %s" % (name, b))
            if b in out:
                raise TableError("%s: base cycle through %s" % (name, b))
            out.append(b)
            b = self.bases[b]["base"]
        return out

    def root(self, name):
        b = self.entry(name)["base"]
        while b not in ROOTS:
            b = self.bases[b]["base"]
        return b

    def lineage(self, name):
        return [name] + self.ancestors(name)

    def all_fields(self, name):
        out = []
        for n in reversed(self.lineage(name)):
            out += self.entry(n).get("fields", [])
        return out

    def all_refs(self, name):
        out = []
        for n in self.lineage(name):
            out += self.entry(n).get("refs", [])
        return out

    def concrete_records(self):
        return [c for c in self.classes.values() if c["kind"] == "record"]

    def derived_records(self, base):
        return [c for c in self.concrete_records() if base in self.ancestors(c["name"])]

    def column_no(self, cls, column):
        for i, col in enumerate(cls["columns"]):
            if col[0] == column:
                return i
        return -1

    # -- checks ------------------------------------------------------------------------
    def check(self):
        for b in self.bases.values():
            if not b["name"].startswith("AwA"):
                raise TableError("abstract base %s does not begin with AwA" % b["name"])
            self.ancestors(b["name"])
            if self.root(b["name"]) != "AW::CRoRecord":
                raise TableError("abstract base %s is not a record" % b["name"])
        for c in self.classes.values():
            kind = c.get("kind")
            name = c["name"]
            if kind not in ("record", "list"):
                raise TableError("%s: kind %r" % (name, kind))
            root = self.root(name)
            if kind == "list":
                if c["base"] != "AW::CRoContainer":
                    raise TableError("%s: a list derives from AW::CRoContainer" % name)
                if c.get("item") not in self.classes and c.get("item") not in self.bases:
                    raise TableError("%s: unknown item class %r" % (name, c.get("item")))
                continue
            if root != "AW::CRoRecord":
                raise TableError("%s: a record derives from AW::CRoRecord" % name)
            cols = c.get("columns") or []
            if not cols:
                raise TableError("%s: no columns" % name)
            seen = set()
            for col in cols:
                if col[1] not in TYPES:
                    raise TableError("%s.%s: unknown type %r" % (c["table"], col[0], col[1]))
                if col[0] in seen:
                    raise TableError("%s: column %s twice" % (c["table"], col[0]))
                seen.add(col[0])
            if cols[0][1] != "int64":
                raise TableError("%s: the first column is the 64-bit key" % c["table"])
            for f in self.all_fields(name):
                for m in series_members(f):
                    no = self.column_no(c, m)
                    if no < 0:
                        raise TableError("%s: field %s of its accessors is not a column of %s" % (name, m, c["table"]))
                    if cols[no][1] != f["type"]:
                        raise TableError("%s.%s is %s, its accessor %s" % (c["table"], m, cols[no][1], f["type"]))
                if f.get("series"):
                    first = self.column_no(c, series_members(f)[0])
                    for k, m in enumerate(series_members(f)):
                        if self.column_no(c, m) != first + k:
                            raise TableError("%s: the series %s is not numbered consecutively" % (c["table"], f["name"]))
            refnos = set()
            for r in self.all_refs(name):
                if r["no"] in refnos:
                    raise TableError("%s: reference %d twice" % (name, r["no"]))
                refnos.add(r["no"])
                if r.get("target") and r["target"] not in self.classes and r["target"] not in self.bases:
                    raise TableError("%s: reference %d to unknown class %s" % (name, r["no"], r["target"]))
                for k in ("key", "classKey"):
                    if r.get(k) and self.column_no(c, r[k]) < 0:
                        raise TableError("%s: reference %d key %s is not a column" % (c["table"], r["no"], r[k]))
            for l in c.get("lists", []):
                if l["no"] in refnos:
                    raise TableError("%s: reference %d twice" % (name, l["no"]))
                refnos.add(l["no"])
                lst = self.classes.get(l["list"])
                if not lst or lst["kind"] != "list":
                    raise TableError("%s: list %d is no list class (%s)" % (name, l["no"], l["list"]))
                item = lst["item"]
                backs = [r for r in self.all_refs(item) if r["no"] == l.get("back")]
                if not backs or backs[0].get("target") not in self.lineage(name):
                    raise TableError("%s: list %d: %s has no reference %r back to it" % (name, l["no"], item, l.get("back")))
            st = c.get("statics", {})
            for fno, ftype in st.get("load", []):
                if ftype not in KEY_TYPES or not 0 <= fno < len(cols):
                    raise TableError("%s: LoadRecord key field %r %r" % (name, fno, ftype))
        tables = {}
        for c in self.concrete_records():
            if c["table"] in tables:
                raise TableError("table %s for %s and %s" % (c["table"], tables[c["table"]], c["name"]))
            tables[c["table"]] = c["name"]
        # The accessors of an abstract base cache one field number for all derived classes.
        for b in self.bases.values():
            derived = self.derived_records(b["name"])
            for f in b.get("fields", []):
                first = series_members(f)[0]
                numbers = {}
                for c in derived:
                    numbers.setdefault(self.column_no(c, first), []).append(c["table"])
                if len(numbers) > 1:
                    (n1, t1), (n2, t2) = sorted(numbers.items())[:2]
                    raise TableError("field %s of abstract base %s has number %d in %s and %d in %s"
                                     % (first, b["name"], n1, t1[0], n2, t2[0]))

    # -- families ----------------------------------------------------------------------
    def families(self):
        fams = ["bases"]
        for c in self.by_no.values():
            if not c.get("none") and c["family"] not in fams:
                fams.append(c["family"])
        return fams


def target_type(model, r):
    if r.get("typed") and r.get("target"):
        return r["target"]
    return None


def file_names(model):
    names = ["Qhro_schema.h", "Qhro_schema.cpp", "Qhro_fields.h", "Qhro_classes.h", "Qhro_all.h",
             "Qhro_database.h", "Qhro_database.cpp"]
    for f in model.families():
        names += ["Qhro_%s.h" % f, "Qhro_%s.cpp" % f]
    return names


def cstr(s):
    return "nullptr" if s is None else '"%s"' % s


# -- schema ------------------------------------------------------------------------------
def write_schema(model):
    h = [HEADER_NOTE, """// The host's schema: one definition per class number with its table, columns in field-number
// order, references, keys, dump name and kind. The host's record store reads it.
#pragma once

#include <cstdint>

namespace QHRO::Schema {

enum class ColumnType : int32_t { Text, Memo, Int, Int64, Bool, Date, Time, DateTime };
enum class ClassKind : int32_t { None, Record, List };

struct Column {
  const char* name;
  ColumnType type;
};

// n:1: keyField holds the target's K_ID; classKeyField (-1 when none) its class number, for
// a target that is an abstract base. targetClass is -1 for an abstract target.
struct Reference {
  int32_t no;
  const char* target;
  int32_t targetClass;
  int32_t keyField;
  int32_t classKeyField;
};

// 1:n: the item class's records whose reference backReference names the owner.
struct ListReference {
  int32_t no;
  int32_t listClass;
  const char* item;
  int32_t itemClass;  // -1 for an abstract item class
  int32_t backReference;
};

struct ClassDef {
  int32_t classNo;
  const char* name;  // null for a number without a class
  const char* base;
  ClassKind kind;
  const char* family;
  const char* table;  // records only
  const char* dumpName;
  int32_t dumpKind;  // 2 and 3 dump as ".S" and ".L"
  const Column* columns;
  int32_t columnCount;
  const Reference* references;
  int32_t referenceCount;
  const ListReference* lists;
  int32_t listCount;
  const int32_t* primaryKey;
  int32_t primaryKeyCount;
  const int32_t* secondaryKey;  // the LoadRecord key's fields
  int32_t secondaryKeyCount;
  const char* item;  // lists: the item class
  int32_t itemClass;  // lists: its number, -1 for an abstract item class
  const char* const* ancestors;  // abstract bases, nearest first, null-terminated
};

// The facility's numbering counter of a part kind.
struct PartCounter {
  int32_t kind;
  const char* column;
};

inline constexpr int32_t kClassCount = %d;

// Definitions of all class numbers, index = class number.
const ClassDef* Classes();
// The definition of a number with a class; null outside 0..%d and for the numbers without one.
const ClassDef* FindClass(int32_t classNo);
const ClassDef* FindClassByName(const char* name);
const ClassDef* FindTable(const char* table);
// The column's field number, -1 when the class has none of that name.
int32_t FieldNo(const ClassDef& def, const char* column);
// The class is the named abstract base or derives from it.
bool DerivesFrom(const ClassDef& def, const char* name);
// The facilities' part counters and the column of their number format.
const PartCounter* PartCounters(int32_t* count);
const char* FacilityNumberFormatColumn();

}  // namespace QHRO::Schema
""" % (CLASS_COUNT, CLASS_COUNT - 1)]
    s = [HEADER_NOTE, '#include "host/records/Qhro_schema.h"\n\n#include <cstring>\n\nnamespace QHRO::Schema {\nnamespace {\n\n']
    rows = []
    facility = None
    for no in range(CLASS_COUNT):
        c = model.by_no[no]
        if c.get("none"):
            rows.append("    {%d, nullptr, nullptr, ClassKind::None, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, "
                        "nullptr, 0, nullptr, 0, nullptr, 0, nullptr, -1, kNoAncestors}," % no)
            continue
        name = c["name"]
        anc = model.ancestors(name)
        s.append("const char* const kAnc%d[] = {%s};\n" % (no, ", ".join([cstr(a) for a in anc] + ["nullptr"])))
        if c["kind"] == "list":
            item = c["item"]
            ino = model.classes[item]["no"] if item in model.classes else -1
            rows.append('    {%d, "%s", "%s", ClassKind::List, "%s", nullptr, "%s", %d, nullptr, 0, nullptr, 0, nullptr, 0, '
                        'nullptr, 0, nullptr, 0, "%s", %d, kAnc%d},'
                        % (no, name, c["base"], c["family"], c["dump"], c["dumpKind"], item, ino, no))
            continue
        if c.get("partCounters"):
            facility = c
        s.append("const Column kCol%d[] = {%s};\n" % (no, ", ".join(
            '{"%s", ColumnType::%s}' % (col[0], TYPES[col[1]][4]) for col in c["columns"])))
        refs = sorted(model.all_refs(name), key=lambda r: r["no"])
        if refs:
            items = []
            for r in refs:
                t = r.get("target")
                tno = model.classes[t]["no"] if t in model.classes else -1
                items.append('{%d, %s, %d, %d, %d}' % (r["no"], cstr(t), tno, model.column_no(c, r["key"]),
                                                       model.column_no(c, r["classKey"]) if r.get("classKey") else -1))
            s.append("const Reference kRef%d[] = {%s};\n" % (no, ", ".join(items)))
        lists = c.get("lists", [])
        if lists:
            items = []
            for l in lists:
                lst = model.classes[l["list"]]
                item = lst["item"]
                ino = model.classes[item]["no"] if item in model.classes else -1
                items.append('{%d, %d, "%s", %d, %d}' % (l["no"], lst["no"], item, ino, l["back"]))
            s.append("const ListReference kList%d[] = {%s};\n" % (no, ", ".join(items)))
        load = c.get("statics", {}).get("load", [])
        if load:
            s.append("const int32_t kSk%d[] = {%s};\n" % (no, ", ".join(str(k[0]) for k in load)))
        rows.append('    {%d, "%s", "%s", ClassKind::Record, "%s", "%s", "%s", %d, kCol%d, %d, %s, %d, %s, %d, kPk, 1, %s, %d, '
                    'nullptr, -1, kAnc%d},'
                    % (no, name, c["base"], c["family"], c["table"], c["dump"], c["dumpKind"], no, len(c["columns"]),
                       "kRef%d" % no if refs else "nullptr", len(refs), "kList%d" % no if lists else "nullptr",
                       len(lists), "kSk%d" % no if load else "nullptr", len(load), no))
    s.insert(2, "const char* const kNoAncestors[] = {nullptr};\nconst int32_t kPk[] = {0};\n")
    s.append("\nconst ClassDef kClasses[kClassCount] = {\n" + "\n".join(rows) + "\n};\n\n")
    if facility:
        pcs = ", ".join('{%s, "%s"}' % (k, v) for k, v in sorted(facility["partCounters"].items(), key=lambda kv: int(kv[0])))
        s.append("const PartCounter kPartCounters[] = {%s};\n" % pcs)
        s.append('const char* const kNumberFormat = "%s";\n' % facility["numberFormat"])
    else:
        s.append("const PartCounter kPartCounters[] = {{-1, nullptr}};\nconst char* const kNumberFormat = nullptr;\n")
    s.append("""
}  // namespace

const ClassDef* Classes() { return kClasses; }

const ClassDef* FindClass(int32_t classNo) {
  if (classNo < 0 || classNo >= kClassCount || kClasses[classNo].kind == ClassKind::None) return nullptr;
  return &kClasses[classNo];
}

const ClassDef* FindClassByName(const char* name) {
  if (!name) return nullptr;
  for (const ClassDef& def : kClasses)
    if (def.name && std::strcmp(def.name, name) == 0) return &def;
  return nullptr;
}

const ClassDef* FindTable(const char* table) {
  if (!table) return nullptr;
  for (const ClassDef& def : kClasses)
    if (def.table && std::strcmp(def.table, table) == 0) return &def;
  return nullptr;
}

int32_t FieldNo(const ClassDef& def, const char* column) {
  if (!column) return -1;
  for (int32_t i = 0; i < def.columnCount; ++i)
    if (std::strcmp(def.columns[i].name, column) == 0) return i;
  return -1;
}

bool DerivesFrom(const ClassDef& def, const char* name) {
  if (!name || !def.name) return false;
  if (std::strcmp(def.name, name) == 0) return true;
  for (const char* const* a = def.ancestors; a && *a; ++a)
    if (std::strcmp(*a, name) == 0) return true;
  return false;
}

const PartCounter* PartCounters(int32_t* count) {
  if (count) *count = kPartCounters[0].column ? int32_t(sizeof kPartCounters / sizeof kPartCounters[0]) : 0;
  return kPartCounters;
}

const char* FacilityNumberFormatColumn() { return kNumberFormat; }

}  // namespace QHRO::Schema
""")
    return {"Qhro_schema.h": "".join(h), "Qhro_schema.cpp": "".join(s)}


# -- field names -------------------------------------------------------------------------
def write_fields(model):
    names = set()
    for c in model.concrete_records():
        for col in c["columns"]:
            names.add(col[0])
    out = [HEADER_NOTE, "// The field names of the host's schema, one 8-bit text constant each.\n#pragma once\n\nnamespace QHRO {\n\n"]
    for n in sorted(names):
        out.append('inline constexpr char %s[] = "%s";\n' % (n, n))
    out.append("\n}  // namespace QHRO\n")
    return {"Qhro_fields.h": "".join(out)}


# -- classes -----------------------------------------------------------------------------
def write_classes_header(model):
    out = [HEADER_NOTE, """// Class numbers and forward declarations of the host record classes.
#pragma once

#include <cstdint>

namespace QHRO {

// The host's object definition numbers; the numbers without a class have no name here.
enum EClass : int32_t {
"""]
    for no in range(CLASS_COUNT):
        c = model.by_no[no]
        if not c.get("none"):
            out.append("  ec%s = %d,\n" % (c["name"], no))
    out.append("};\n\ninline constexpr int32_t kClassCount = %d;\n\n" % CLASS_COUNT)
    for b in model.bases:
        out.append("class %s;\n" % b)
    for no in range(CLASS_COUNT):
        c = model.by_no[no]
        if not c.get("none"):
            out.append("class %s;\n" % c["name"])
    out.append("class AwCDatabase;\n\n}  // namespace QHRO\n")
    return {"Qhro_classes.h": "".join(out)}


def ordered_bases(model):
    done, out = set(), []

    def visit(n):
        if n in done or n in ROOTS:
            return
        visit(model.bases[n]["base"])
        done.add(n)
        out.append(model.bases[n])

    for n in model.bases:
        visit(n)
    return out


def decl_members(model, e, is_base):
    """Declarations and definitions of one class's own members."""
    name = e["name"]
    d, s = [], []
    for f in e.get("fields", []):
        ctype, ptype, getter, setter, _ = TYPES[f["type"]]
        stem = accessor_stem(f)
        series = f.get("series", 0)
        first = series_members(f)[0]
        idx_decl = "int index" if series else ""
        if series:
            check = ('  CheckSeriesIndex("%s", index, %d);\n' % (first, series))
            fno = "CachedFieldNo(*this, cache, %s) + index" % first
        else:
            check = ""
            fno = "CachedFieldNo(*this, cache, %s)" % first
        if f["get"]:
            d.append("  %s Get%s(%s);\n" % (ctype, stem, idx_decl))
            s.append("%s %s::Get%s(%s) {\n  static CFieldNoCache cache;\n%s  return %s(%s);\n}\n\n"
                     % (ctype, name, stem, idx_decl, check, getter, fno))
        if f["set"]:
            params = ("int index, %s value" % ptype) if series else ("%s value" % ptype)
            d.append("  void Set%s(%s);\n" % (stem, params))
            s.append("void %s::Set%s(%s) {\n  static CFieldNoCache cache;\n%s  %s(%s, value);\n}\n\n"
                     % (name, stem, params, check, setter, fno))
    for r in sorted(e.get("refs", []), key=lambda r: r["no"]):
        t = target_type(model, r)
        rtype = t if t else "AW::ARoObject"
        if r.get("get"):
            d.append("  %s* GetObject%d();\n" % (rtype, r["no"]))
            if t:
                s.append("%s* %s::GetObject%d() { return static_cast<%s*>(GetObject(%d)); }\n\n" % (rtype, name, r["no"], t, r["no"]))
            else:
                s.append("AW::ARoObject* %s::GetObject%d() { return GetObject(%d); }\n\n" % (name, r["no"], r["no"]))
        if r.get("set"):
            d.append("  void SetObject%d(AW::ARoObject* object);\n" % r["no"])
            s.append("void %s::SetObject%d(AW::ARoObject* object) { SetObject(%d, object); }\n\n" % (name, r["no"], r["no"]))
    for l in e.get("lists", []):
        if not l.get("get"):
            continue
        lt = l["list"] if l.get("typed") else None
        rtype = lt if lt else "AW::CRoContainer"
        d.append("  %s* GetContainer%d();\n" % (rtype, l["no"]))
        if lt:
            s.append("%s* %s::GetContainer%d() { return static_cast<%s*>(GetContainer(%d)); }\n\n" % (rtype, name, l["no"], lt, l["no"]))
        else:
            s.append("AW::CRoContainer* %s::GetContainer%d() { return GetContainer(%d); }\n\n" % (name, l["no"], l["no"]))
    if not is_base and e["kind"] == "list" and e.get("getItem"):
        item = e["item"]
        d.append("  %s* GetItem(int index);\n" % item)
        s.append("%s* %s::GetItem(int index) { return static_cast<%s*>(AW::CRoContainer::GetItem(index)); }\n\n" % (item, name, item))
    st = e.get("statics", {}) if not is_base else {}
    if st.get("create"):
        d.append("  static %s* CreateRecord(AW::CRoDatabase* database);\n" % name)
        s.append("%s* %s::CreateRecord(AW::CRoDatabase* database) {\n  return static_cast<%s*>(database->CreateRecord(ClassNo));\n}\n\n"
                 % (name, name, name))
    if st.get("get"):
        d.append("  static %s* GetRecord(AW::CRoDatabase* database, __int64 id);\n" % name)
        s.append("%s* %s::GetRecord(AW::CRoDatabase* database, __int64 id) {\n  AW::CRoKey key;\n  key << id;\n"
                 "  return static_cast<%s*>(database->GetRecord(ClassNo, key));\n}\n\n" % (name, name, name))
    if st.get("load"):
        params = ", ".join("%s key%d" % (KEY_TYPES[t], i + 1) for i, (_, t) in enumerate(st["load"]))
        d.append("  static %s* LoadRecord(AW::CRoDatabase* database, %s);\n" % (name, params))
        body = "  AW::CRoKey key;\n  key" + "".join(" << key%d" % (i + 1) for i in range(len(st["load"]))) + ";\n"
        body += "  AW::CRoFieldNos fields;\n  fields" + "".join(" << %d" % k for k, _ in st["load"]) + ";\n"
        s.append("%s* %s::LoadRecord(AW::CRoDatabase* database, %s) {\n%s  return static_cast<%s*>(database->LoadRecord(ClassNo, key, fields));\n}\n\n"
                 % (name, name, params, body, name))
    return d, s


def write_family(model, fam):
    if fam == "bases":
        members = [(b, True) for b in ordered_bases(model)]
    else:
        members = [(model.by_no[no], False) for no in range(CLASS_COUNT)
                   if not model.by_no[no].get("none") and model.by_no[no]["family"] == fam]
    h = [HEADER_NOTE, "// Host record classes: %s.\n#pragma once\n\n" % fam.replace("_", " ")]
    h.append('#include "host/records/Qhro_support.h"\n')
    if fam != "bases":
        h.append('#include "host/records/Qhro_bases.h"\n')
    h.append("\nnamespace QHRO {\n\n")
    s = [HEADER_NOTE, '#include "host/records/Qhro_%s.h"\n\n#include "host/records/Qhro_all.h"\n\nnamespace QHRO {\n\n' % fam]
    for e, is_base in members:
        name = e["name"]
        base = e["base"]
        d, defs = decl_members(model, e, is_base)
        h.append("class %s : public %s {\n" % (name, base))
        if is_base:
            h.append(" public:\n  ~%s() override;\n" % name)
            h.append("\n")
            h.extend(d)
            h.append("\n protected:\n  %s();\n};\n\n" % name)
            if base in ROOTS:
                s.append("%s::%s() : %s(0, 1) {}\n\n" % (name, name, base))
            else:
                s.append("%s::%s() = default;\n\n" % (name, name))
        else:
            h.append(" public:\n  static constexpr EClass ClassNo = ec%s;\n\n" % name)
            h.append("  %s();\n  ~%s() override;\n  // The factory of the database's table.\n  static %s* NewObject();\n" % (name, name, name))
            if d:
                h.append("\n")
                h.extend(d)
            h.append("};\n\n")
            if base in ROOTS:
                s.append("%s::%s() : %s(0, 1) {}\n\n" % (name, name, base))
            else:
                s.append("%s::%s() = default;\n\n" % (name, name))
            s.append("%s* %s::NewObject() { return new %s; }\n\n" % (name, name, name))
        s.append("%s::~%s() = default;\n\n" % (name, name))
        s.extend(defs)
    h.append("}  // namespace QHRO\n")
    s.append("}  // namespace QHRO\n")
    return {"Qhro_%s.h" % fam: "".join(h), "Qhro_%s.cpp" % fam: "".join(s)}


def write_all(model):
    out = [HEADER_NOTE, "// All host record classes and the database object.\n#pragma once\n\n"]
    for f in model.families():
        out.append('#include "host/records/Qhro_%s.h"\n' % f)
    out.append('#include "host/records/Qhro_database.h"\n')
    return {"Qhro_all.h": "".join(out)}


def write_database(model):
    h = [HEADER_NOTE, """// The add-in's database object: it makes the typed object of a class number from the
// table of factories.
#pragma once

#include "host/records/Qhro_support.h"

namespace QHRO {

class AwCDatabase : public AW::CRoDatabase {
 public:
  // Over a host database handle in link mode (handle 0 links a new host-side object).
  explicit AwCDatabase(int32_t handle);
  // The new typed object of the class number; null for the numbers without a class and
  // outside 0..%d.
  AW::ARoObject* NewRoObject(EClass cls) override;
  ~AwCDatabase() override;
};

using FactoryFunction = AW::ARoObject* (*)();

// The factory table (filled on first use); for tests.
const FactoryFunction* FactoryTable();
// How often the table has been filled (once at most).
int FactoryTableFills();

}  // namespace QHRO
""" % (CLASS_COUNT - 1)]
    s = [HEADER_NOTE, """#include "host/records/Qhro_database.h"

#include <cstdint>

#include "host/Aw_registerclass.h"
#include "host/records/Qhro_all.h"

namespace QHRO {
namespace {

struct CFactoryTable {
  FactoryFunction entries[kClassCount];
  uint8_t filled;
  int fills;
};

CFactoryTable& Table() {
  static CFactoryTable table{};
  return table;
}

AW::ARoObject* NullFactory() { return nullptr; }

template <class T>
AW::ARoObject* Make() {
  return T::NewObject();
}

void FillTable(CFactoryTable& table) {
"""]
    for no in range(CLASS_COUNT):
        c = model.by_no[no]
        if c.get("none"):
            s.append("  table.entries[%d] = &NullFactory;\n" % no)
        else:
            s.append("  table.entries[%d] = &Make<%s>;\n" % (no, c["name"]))
    s.append("""  table.filled = 1;
  ++table.fills;
}

CFactoryTable& FilledTable() {
  CFactoryTable& table = Table();
  if (!table.filled) FillTable(table);
  return table;
}

void* NewDatabase(int32_t handle) { return static_cast<AW::CRoDatabase*>(new AwCDatabase(handle)); }

struct CRegistration {
  CRegistration() { AW::RegisterClass("QHRO::AwCDatabase", &NewDatabase); }
};
const CRegistration registration;

}  // namespace

AwCDatabase::AwCDatabase(int32_t handle) : AW::CRoDatabase(handle, 1) {}

AwCDatabase::~AwCDatabase() = default;

AW::ARoObject* AwCDatabase::NewRoObject(EClass cls) {
  const int32_t classNo = cls;
  if (classNo < 0 || classNo >= kClassCount) return nullptr;
  return FilledTable().entries[classNo]();
}

const FactoryFunction* FactoryTable() { return Table().filled ? Table().entries : nullptr; }

int FactoryTableFills() { return Table().fills; }

}  // namespace QHRO
""")
    return {"Qhro_database.h": "".join(h), "Qhro_database.cpp": "".join(s)}


def generate(model):
    files = {}
    files.update(write_schema(model))
    files.update(write_fields(model))
    files.update(write_classes_header(model))
    files.update(write_all(model))
    files.update(write_database(model))
    for fam in model.families():
        files.update(write_family(model, fam))
    return files


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            data = json.load(f)
        model = Model(data)
    except (OSError, ValueError, KeyError, TypeError) as e:
        sys.stderr.write("%s: unreadable class table: %s\n" % (argv[1], e))
        return 1
    except TableError as e:
        sys.stderr.write("%s: refused: %s\n" % (argv[1], e))
        return 1
    if argv[2] == "--check":
        return 0
    if argv[2] == "--list":
        sys.stdout.write(";".join(file_names(model)))
        return 0
    outdir = os.path.join(argv[2], "host", "records")
    os.makedirs(outdir, exist_ok=True)
    files = generate(model)
    for name, text in files.items():
        path = os.path.join(outdir, name)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:  # unchanged files keep their time, so nothing rebuilds
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
