"""docs/api.md against the headers that install: each has a section of its own; every public function, method,
constructor, operator and type alias a header declares is declared in that section's code blocks exactly as the
header has it (whitespace aside), and nothing else is; every type, global and (in corvel and CVL_Explosion)
named constant is named in the section. Arguments: the source folder and a configured build folder, whose
install scripts say which headers install."""

import glob
import os
import re
import sys

HEADER_PATH = re.compile(r"^(corvel|explosion|platform)/\w+\.h$")
# The framework's own constants are documented one by one; the platform's Windows constants (WM_, VK_...)
# by their families.
CONSTANT_LAYERS = ("corvel/", "explosion/")
KINDS = ("type", "global", "constant")


class Failure(Exception):
    pass


def installed_headers(source, build):
    """The headers of the three libraries that `cmake --install` copies, as paths from the source folder."""
    source = os.path.realpath(source)
    headers = set()
    for script in glob.glob(os.path.join(build, "**", "cmake_install.cmake"), recursive=True):
        text = open(script, encoding="utf-8").read()
        for files in re.findall(r'file\(INSTALL DESTINATION "[^"]*/include/[^"]*"(.*?)\)', text, re.S):
            for path in re.findall(r'"([^"]+\.h)"', files):
                header = os.path.relpath(os.path.realpath(path), source)
                if HEADER_PATH.match(header):
                    headers.add(header)
    if not headers:
        raise Failure(f"no install script under {build} installs a header: is it a configured build folder?")
    return headers


def strip_code(text):
    """The code without comments, string and character literals (left as empty literals) or preprocessor lines."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
        elif text[i] in "\"'":
            quote = text[i]
            i += 1
            while text[i] != quote:
                i += 2 if text[i] == "\\" else 1
            i += 1
            out.append(quote * 2)
        else:
            out.append(text[i])
            i += 1
    return "\n".join(line for line in "".join(out).splitlines() if not line.lstrip().startswith("#"))


class Scope:
    def __init__(self, kind, name="", visible=True, public=True, head=""):
        self.kind = kind  # namespace, class or other (a body whose contents declare nothing public)
        self.name = name
        self.visible = visible
        self.public = public
        self.head = head  # a class's head as normal() gives it, naming the class its members belong to

    def shows_members(self):
        return self.visible and (self.kind == "namespace" or (self.kind == "class" and self.public))


def drop_labels(statement, scope):
    """The statement without the access labels before it, which set the scope's access."""
    while True:
        label = re.match(r"(public|private|protected)\s*:(?!:)\s*", statement)
        if not label:
            return statement
        scope.public = label.group(1) == "public"
        statement = statement[label.end():]


def drop_prefixes(statement):
    """The statement without attributes and a template head."""
    while True:
        attribute = re.match(r"\[\[[^\]]*\]\]\s*", statement)
        if attribute:
            statement = statement[attribute.end():]
        elif re.match(r"template\s*<", statement):
            depth = 0
            for end, ch in enumerate(statement):
                depth += {"<": 1, ">": -1}.get(ch, 0)
                if ch == ">" and depth == 0:
                    break
            statement = statement[end + 1:].lstrip()
        else:
            return statement


def normal(text):
    """A declaration's text with the whitespace that does not separate two words dropped and the rest made one
    space, so that layout alone never makes two declarations differ."""
    return re.sub(r"\s*([^\w\s])\s*", r"\1", " ".join(text.split()))


def first_at_top(statement, wanted):
    """Where `wanted` first occurs outside template brackets; -1 when it does not."""
    depth = 0
    for at, ch in enumerate(statement):
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif depth == 0 and statement.startswith(wanted, at):
            if wanted != "=" or statement[at + 1:at + 2] != "=":
                return at
    return -1


def operation(core):
    """The name of the function, method, constructor or operator a declaration declares and where its parameter
    list opens; None for anything else."""
    operator = re.search(r"\boperator\s*(\(\)|[^\w\s(]+)\s*\(", core)
    if operator:
        return "operator" + operator.group(1), operator.end() - 1
    paren, equals = first_at_top(core, "("), first_at_top(core, "=")
    name = re.search(r"(~?\w+)\s*$", core[:paren]) if paren >= 0 and (equals < 0 or paren < equals) else None
    return (name.group(1), paren) if name else None


def without_initialisers(statement, paren):
    """A constructor's declaration without the member initialisers after its parameter list."""
    depth = 0
    for at in range(paren, len(statement)):
        depth += {"(": 1, ")": -1}.get(statement[at], 0)
        if depth == 0:
            break
    initialisers = re.search(r"(?<!:):(?!:)", statement[at:])
    return statement[:at + initialisers.start()] if initialisers else statement


def declare(statement, scope, found):
    """Records what one declaration (a statement up to `;` or `{`) declares, if it is public."""
    statement = drop_labels(statement, scope)
    core = drop_prefixes(statement)
    if not core or not scope.shows_members():
        return
    alias = re.match(r"using\s+(\w+)\s*=", core)
    if alias:
        found["type"].add(alias.group(1))
        found["declaration"].add((scope.head, normal(statement)))
        return
    if re.match(r"(using|static_assert|friend|struct|class|union|enum)\b", core):
        return
    declared = operation(core)
    if declared:
        name, paren = declared
        if not (name.startswith("~") or re.search(r"=\s*delete$", core)):
            paren += len(statement) - len(core)
            found["declaration"].add((scope.head, normal(without_initialisers(statement, paren))))
        return
    if scope.kind == "class":
        return  # fields and class constants are described with their record
    equals = first_at_top(core, "=")
    head = core[:equals] if equals >= 0 else core
    name = re.search(r"(\w+)\s*(\[[^\]]*\]\s*)*$", head)
    if name:
        words = head.split()
        found["constant" if ("constexpr" in words or words[0] == "const") else "global"].add(name.group(1))


def open_scope(statement, scope, found):
    """The scope a `{` opens after `statement`, recording a type or an operation defined there."""
    statement = drop_labels(statement, scope)
    core = drop_prefixes(statement)
    if re.match(r'extern\s*""', core):
        return Scope("namespace", visible=scope.visible)
    if re.match(r"namespace\b", core):
        return Scope("namespace", visible=scope.visible and bool(re.match(r"namespace\s+\w", core)))
    record = re.match(r"(struct|class|union)\s+(\w+)", core)
    if record:
        visible = scope.shows_members()
        if visible:
            found["type"].add(record.group(2))
        return Scope("class", record.group(2), visible, record.group(1) != "class", normal(statement))
    enum = re.match(r"enum\s+(?:class\s+|struct\s+)?(\w+)", core)
    if enum:
        if scope.shows_members():
            found["type"].add(enum.group(1))
    else:
        declare(statement, scope, found)
    return Scope("other", visible=False)


def declarations(text):
    """What a header declares in public: names by kind, and as "declaration" each operation and type alias as
    (the head of its class, empty outside one; its declaration), both normal()."""
    found = {kind: set() for kind in KINDS + ("declaration",)}
    stack = [Scope("namespace")]
    pending = []
    for ch in strip_code(text):
        scope = stack[-1]
        if scope.kind == "other":
            if ch == "{":
                stack.append(Scope("other", visible=False))
            elif ch == "}":
                stack.pop()
            continue
        if ch not in "{};":
            pending.append(ch)
            continue
        statement = " ".join("".join(pending).split())
        pending = []
        if ch == "{":
            stack.append(open_scope(statement, scope, found))
        elif ch == "}":
            stack.pop()
        else:
            declare(statement, scope, found)
    return found


def split_fenced(lines):
    """Markdown lines as the code inside fenced blocks and the prose around them."""
    code, prose = [], []
    fenced = False
    for line in lines:
        if line.lstrip().startswith("```"):
            fenced = not fenced
        elif fenced:
            code.append(line)
        else:
            prose.append(line)
    return code, prose


def code_words(lines):
    """Every identifier inside code spans (which may run on to the next line) and fenced code of markdown
    lines."""
    code, prose = split_fenced(lines)
    code += re.findall(r"`([^`]+)`", "\n".join(prose))
    return set(re.findall(r"[A-Za-z_]\w*", "\n".join(code)))


def header_sections(markdown):
    """Header path -> the lines of its section: from a heading that opens with the path in backticks to the next
    heading of the same level or above."""
    sections = {}
    current, level, fenced = None, 0, False
    for line in markdown.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
        marks = None if fenced else re.match(r"(#+)\s", line)
        heading = marks and re.match(r"(#+)\s+`([^`]+)`", line)
        if marks and current and len(marks.group(1)) <= level:
            current = None
        if heading and HEADER_PATH.match(heading.group(2)):
            current, level = heading.group(2), len(heading.group(1))
            if current in sections:
                raise Failure(f"docs/api.md has two sections for {current}")
            sections[current] = []
        elif current:
            sections[current].append(line)
    return sections


def declaration_problems(header, declared, documented):
    """How the declarations in a header's section differ from the header's own, one line each."""
    def shown(declaration):
        head, text = declaration
        return f"`{text}`" + (f" (in `{head}`)" if head else "")

    return [f"{header}: {shown(d)} is declared in the header but not in its section" for d in
            sorted(declared - documented)] + [f"{header}: its section declares {shown(d)}, which the header does not"
                                              for d in sorted(documented - declared)]


def problems(headers, sections, read_header):
    """What the reference lacks, or documents that does not install, one line each."""
    found = [f"{h} installs but has no section (a heading `{h}`)" for h in sorted(headers - sections.keys())]
    found += [f"{h} has a section but does not install" for h in sorted(sections.keys() - headers)]
    for header in sorted(headers & sections.keys()):
        named = code_words(sections[header])
        declared = declarations(read_header(header))
        for kind in KINDS:
            if kind == "constant" and not header.startswith(CONSTANT_LAYERS):
                continue
            found += [f"{header}: {kind} {name} is not named in its section" for name in sorted(declared[kind] - named)]
        documented = declarations("\n".join(split_fenced(sections[header])[0]))
        found += declaration_problems(header, declared["declaration"], documented["declaration"])
    return found


FIXTURE_HEADER = """
#include <cstdint>
namespace outer::inner {
// A comment with a (parenthesis); and a brace {
using HANDLE = uint32_t;
using CALLBACK = int32_t (*)(HANDLE handle, int32_t value);
using other::Imported;
[[noreturn]] void fail_hard(const char* text = "a ; b {");
constexpr int32_t LIMIT = static_cast<int32_t>(0x7F);
constexpr int32_t twice(int32_t value) { return value * 2; }
extern int32_t COUNTER;
extern char TABLE[261];
int32_t SETTLE(int32_t first,
               int32_t second = 0);
template <typename T, int LO>
struct Range {
    static constexpr int LOW = LO;
    T ITEMS[4];
    T& operator[](long long index) { return ITEMS[index - LO]; }
    bool contains(long long index) const { return index >= LO; }
};
class Maker final : public Base {
public:
    explicit Maker(int size) : size_(size) {}
    Maker(const Maker&) = delete;
    Maker& operator=(const Maker&) = delete;
    ~Maker() override;
    virtual int grow(int by) = 0;
private:
    int hidden();
    int size_;
};
enum class Failure { First, Second };
struct Forward;
static_assert(sizeof(int) == 4, "four bytes");
}  // namespace outer::inner
namespace {
void unseen();
}
"""

FIXTURE_FOUND = {
    "type": {"HANDLE", "CALLBACK", "Range", "Maker", "Failure"},
    "global": {"COUNTER", "TABLE"},
    "constant": {"LIMIT"},
    "declaration": {
        ("", "using HANDLE=uint32_t"),
        ("", "using CALLBACK=int32_t(*)(HANDLE handle,int32_t value)"),
        ("", '[[noreturn]]void fail_hard(const char*text="")'),
        ("", "constexpr int32_t twice(int32_t value)"),
        ("", "int32_t SETTLE(int32_t first,int32_t second=0)"),
        ("template<typename T,int LO>struct Range", "T&operator[](long long index)"),
        ("template<typename T,int LO>struct Range", "bool contains(long long index)const"),
        ("class Maker final:public Base", "explicit Maker(int size)"),
        ("class Maker final:public Base", "virtual int grow(int by)=0"),
    },
}

# Laid out unlike the header, which must not matter; twice's result type and SETTLE's default differ from
# the header's, grow is left out and retired is not in the header.
FIXTURE_DOC = """
## Layer

### `corvel/a.h` — a header
```cpp
using HANDLE = uint32_t;
using CALLBACK = int32_t (*)(HANDLE handle, int32_t value);
[[noreturn]] void fail_hard(const char *text = "");
constexpr int64_t twice(int32_t value);
int32_t SETTLE(int32_t first, int32_t second);
void retired();
```
| `fail_hard(text)` | ends the run |
#### Inside the section
`Range<T, LO>` with `contains`, `LIMIT`, `COUNTER` and `SETTLE(first,
second)` over two lines
```cpp
template <typename T, int LO> struct Range {
    T &operator[](long long index);
    bool contains(long long index) const;
};
class Maker final : public Base {
public:
    explicit Maker(int size);
};
```

### `corvel/b.h`
`SETTLE`
# `corvel/gone.h`
"""


def check_checker():
    """The checker itself, on a fixture that holds every shape of declaration the headers use."""
    found = declarations(FIXTURE_HEADER)
    if found != FIXTURE_FOUND:
        raise Failure(f"declarations of the fixture header: {found}, expected {FIXTURE_FOUND}")
    sections = header_sections(FIXTURE_DOC)
    headers = {"corvel/a.h", "corvel/b.h", "corvel/c.h"}
    reported = problems(headers, sections, lambda header: FIXTURE_HEADER)
    expected = [
        "corvel/c.h installs but has no section (a heading `corvel/c.h`)",
        "corvel/gone.h has a section but does not install",
        "corvel/a.h: type Failure is not named in its section",
        "corvel/a.h: global TABLE is not named in its section",
        "corvel/a.h: `constexpr int32_t twice(int32_t value)` is declared in the header but not in its section",
        "corvel/a.h: `int32_t SETTLE(int32_t first,int32_t second=0)` is declared in the header but not in its section",
        "corvel/a.h: `virtual int grow(int by)=0` (in `class Maker final:public Base`) is declared in the header but "
        "not in its section",
        "corvel/a.h: its section declares `constexpr int64_t twice(int32_t value)`, which the header does not",
        "corvel/a.h: its section declares `int32_t SETTLE(int32_t first,int32_t second)`, which the header does not",
        "corvel/a.h: its section declares `void retired()`, which the header does not",
    ]
    if [line for line in reported if not line.startswith("corvel/b.h")] != expected:
        raise Failure("problems found in the fixture reference:\n" + "\n".join(reported))


def main(source, build):
    check_checker()
    headers = installed_headers(source, build)
    reference = os.path.join(source, "docs", "api.md")
    sections = header_sections(open(reference, encoding="utf-8").read())
    found = problems(headers, sections, lambda header: open(os.path.join(source, header), encoding="utf-8").read())
    if found:
        raise Failure("docs/api.md is behind the headers:\n  " + "\n  ".join(found))
    print(f"docs/api.md has a section for each of the {len(headers)} installed headers, declaring its operations as "
          "the header does and naming everything else it declares")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: api_doc_test.py SOURCE_DIR BUILD_DIR")
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        sys.exit(str(failure))
