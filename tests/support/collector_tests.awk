# collector_tests.awk < FILES: names the tests of the test sources that
# FILES lists, a path a line ("test NAME"), and, of those, the ones whose
# code counts finalisers, sets a `__gc`, makes a userdata through
# finalisable(), or runs or measures the collector ("collector NAME"). NAME
# is a GoogleTest test's SUITE.TEST or a Lua test's CTest name (lua.FILE for
# tests/lua/FILE.lua). The paths come through the input, not the command
# line, where a long list would be split between runs that each see only
# their part.
#
# A C++ file is read as a run of items, each starting at a line that begins
# in its first column outside a raw string: a test (TEST, TEST_F, TEST_P), a
# suite's instantiation, or a definition at file scope (a fixture, a
# constant holding a script, a helper) named by the name it defines. Comments
# outside raw strings are left out. An item follows the collector if its
# text does or if it names a definition that does: one of its file, or of a
# header or a Lua file that is no test (short_lived_garbage.lua, a stress
# script), named by its file name. finalisable.lua itself is left out: a
# script that uses it calls finalisable().

function close_item() {
  if (kind != "") {
    n++
    item_kind[n] = kind; item_name[n] = name; item_text[n] = text
    item_scope[n] = (file ~ /\.(h|lua)$/ && kind != "test") ? "" : file
    if (kind == "inst" && match(text, /INSTANTIATE_TEST_SUITE_P\([ ]*[A-Za-z_0-9]+,[ ]*[A-Za-z_0-9]+/))
      item_name[n] = last_word(substr(text, RSTART, RLENGTH))
  }
  kind = ""; name = ""; text = ""
}

function last_word(s,    w) {
  w = ""
  while (match(s, /[A-Za-z_][A-Za-z_0-9]*/)) {
    w = substr(s, RSTART, RLENGTH)
    s = substr(s, RSTART + RLENGTH)
  }
  return w
}

# The name that a definition's first line defines: the last word before its
# "=", "(", "[", "{", ":" or ";", qualifiers left out.
function defined_name(s) {
  gsub(/[A-Za-z_][A-Za-z_0-9]*::/, "", s)
  if (match(s, /[=(\[{:;]/))
    s = substr(s, 1, RSTART - 1)
  return last_word(s)
}

# The line without its comment, raw strings followed to their end.
function code_of(line,    code, r, c, delim, e) {
  code = ""
  while (line != "") {
    r = match(line, /R"[^(" ]*\(/)
    c = index(line, "//")
    if (c > 0 && (r == 0 || c < r))
      return code substr(line, 1, c - 1)
    if (r == 0)
      return code line
    delim = substr(line, RSTART + 2, RLENGTH - 3)
    code = code substr(line, 1, RSTART + RLENGTH - 1)
    line = substr(line, RSTART + RLENGTH)
    e = index(line, ")" delim "\"")
    if (e == 0) {
      raw = delim
      return code line
    }
    code = code substr(line, 1, e + length(delim) + 1)
    line = substr(line, e + length(delim) + 2)
  }
  return code
}

BEGIN {
  while ((getline path < "/dev/stdin") > 0)
    ARGV[ARGC++] = path
}

FNR == 1 {
  close_item()
  file = FILENAME
  raw = ""
  base = FILENAME
  sub(/.*\//, "", base)
  lua = FILENAME ~ /\.lua$/
  if (lua) {
    if (FILENAME ~ /\/lua\/[^\/]*_test\.lua$/) {
      kind = "test"; name = "lua." base; sub(/\.lua$/, "", name)
    } else if (base != "finalisable.lua") {
      kind = "def"; name = base
    }
  }
}

lua {
  line = $0
  sub(/--.*/, "", line)
  text = text "\n" line
  next
}

{
  line = $0
  if (raw != "") {
    e = index(line, ")" raw "\"")
    if (e == 0) {
      text = text "\n" line
      next
    }
    text = text "\n" substr(line, 1, e + length(raw) + 1)
    line = substr(line, e + length(raw) + 2)
    raw = ""
    text = text code_of(line)
    next
  }
  if (line ~ /^(TEST|TEST_F|TEST_P)\(/) {
    close_item()
    kind = "test"
    match(line, /\([^)]*\)/)
    name = substr(line, RSTART + 1, RLENGTH - 2)
    gsub(/[ ]/, "", name)
    sub(/,/, ".", name)
  } else if (line ~ /^INSTANTIATE_TEST_SUITE_P/) {
    close_item()
    kind = "inst"
  } else if (line ~ /^(namespace|using|template|#)/) {
    close_item()
    next
  } else if (line ~ /^[A-Za-z_]/ && line !~ /^(public|protected|private):/) {
    close_item()
    kind = "def"
    name = defined_name(line)
  }
  text = text "\n" code_of(line)
  if (line ~ /^}/)
    close_item()
}

END {
  close_item()
  for (i = 1; i <= n; i++)
    follows[i] = item_text[i] ~ /finalisable\(|__gc|collectgarbage|lua_gc/
  # Definitions that follow the collector make what names them follow it.
  do {
    changed = 0
    for (i = 1; i <= n; i++)
      if (follows[i] && item_kind[i] != "test")
        named[item_scope[i], item_name[i]] = 1
    for (i = 1; i <= n; i++) {
      s = follows[i] ? "" : item_text[i]
      while (match(s, /[A-Za-z_0-9.]+/)) {
        word = substr(s, RSTART, RLENGTH)
        s = substr(s, RSTART + RLENGTH)
        parts = split(word, part, ".")
        part[0] = word
        for (p = 0; p <= parts; p++)
          if (("", part[p]) in named || (item_scope[i], part[p]) in named) {
            follows[i] = changed = 1
            s = ""
          }
      }
    }
  } while (changed)
  for (i = 1; i <= n; i++) {
    if (item_kind[i] == "test") {
      print "test " item_name[i]
      if (follows[i])
        print "collector " item_name[i]
    }
  }
}
