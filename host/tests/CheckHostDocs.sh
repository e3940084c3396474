#!/usr/bin/env bash
# Keeps the documents true to the code they describe:
# - the README opens with the two commands, running the editor and running the tests, and the
#   scripts they name are there;
# - the command table of docs/host.md documents exactly the commands the host's script parser
#   (host/HostScript.cpp) accepts: a command added to the parser and not to the table fails,
#   and so does a row for a command the parser does not know.
# A command's name is its first word; the emulated console's commands are `console` and their
# second word (`console set`, `console fault`), each documented on a row of its own.
#   CheckHostDocs.sh SOURCE_DIR
set -u
source_dir=${1:?usage: CheckHostDocs.sh SOURCE_DIR}
readme=$source_dir/README.md
table=$source_dir/docs/host.md
parser=$source_dir/host/HostScript.cpp
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for f in "$readme" "$table" "$parser"; do
    [ -f "$f" ] || { echo "FAIL: $f is missing"; exit 1; }
done

# --- the README's two commands: the first command lines, in this order, before anything else
expected=("bash scripts/run-editor.sh" "bash scripts/run-tests.sh")
mapfile -t commands < <(grep -m 2 -E '^    [^ ]' "$readme" | sed -E 's/^    //; s/ +#.*$//')
if [ "${#commands[@]}" -ne 2 ]; then
    fail "README.md: expected two command lines, found ${#commands[@]}"
fi
for i in 0 1; do
    if [ "${commands[$i]:-}" != "${expected[$i]}" ]; then
        fail "README.md: command line $((i + 1)) is \"${commands[$i]:-}\", not \"${expected[$i]}\""
    fi
    script=${expected[$i]#bash }
    [ -f "$source_dir/$script" ] || fail "README.md names $script, which is not there"
done
# Nothing but the title and a blank line comes before them.
first=$(grep -n -m 1 -E '^    [^ ]' "$readme" | cut -d: -f1)
[ "${first:-0}" -eq 3 ] || fail "README.md: the commands begin on line ${first:-?}, not line 3"

# --- the commands the parser accepts
parser_commands=$(
    {
        # The commands without arguments, from the parser's table of them.
        grep -oE '^\s*\{"[a-z-]+", ScriptCommand::' "$parser" | grep -oE '"[a-z-]+"'
        # The commands dispatched by name, the console's left to its own words below.
        grep -oE 'name == QLatin1String\("[a-z-]+"\)' "$parser" | grep -oE '"[a-z-]+"' |
            grep -vx '"console"'
        # The console's commands: the words its branch tells apart.
        sed -n '/if (name == QLatin1String("console"))/,/^    }/p' "$parser" |
            grep -oE 'words\[0\] == QLatin1String\("[a-z-]+"\)' | grep -oE '"[a-z-]+"' |
            sed 's/^"/"console /'
    } | tr -d '"' | sort -u
)
[ -n "$parser_commands" ] || fail "found no commands in $parser"
# The console's branch must still be where the extraction looks.
echo "$parser_commands" | grep -q '^console set$' ||
    fail "found no console commands in $parser (has its dispatch changed?)"

# --- the commands the table documents: every `code` of each row's first cell
table_commands=$(
    sed -n '/^| Command | What the host does |$/,/^$/p' "$table" | tail -n +3 | grep '^| ' |
        sed -E 's/\\\|/\x01/g; s/^\| ([^|]*) \|.*/\1/' | grep -oE '`[^`]+`' | tr -d '`' |
        awk '{ if ($1 == "console" && $2 ~ /^[a-z][a-z-]*$/) print $1 " " $2; else print $1 }' |
        sort -u
)
[ -n "$table_commands" ] || fail "docs/host.md: found no command table"

undocumented=$(comm -23 <(echo "$parser_commands") <(echo "$table_commands"))
unknown=$(comm -13 <(echo "$parser_commands") <(echo "$table_commands"))
[ -z "$undocumented" ] ||
    fail "commands the host accepts that docs/host.md does not document: $(echo $undocumented)"
[ -z "$unknown" ] ||
    fail "commands docs/host.md documents that the host does not accept: $(echo $unknown)"

if [ "$failed" -eq 0 ]; then
    echo "ok: the README's two commands; $(echo "$parser_commands" | wc -l) host commands documented"
fi
exit "$failed"
