# Prints "FILE:LINE: TEXT" for each write to standard output or standard
# error in the C++ files it reads that does not go through the logging layer,
# in line order, each line once:
# - a stream: std::cerr, std::clog, std::cout or their wide forms (wcerr,
#   ...), named with or without std:: (after `using namespace std` or a
#   using-declaration), in any use but as the stream that logging::message
#   or logging::write_line is given (a using-declaration names no use, but
#   what follows it on its line does);
# - a call of the C library that writes to standard output or standard
#   error by itself: the printf family (printf, vprintf, wprintf, ...),
#   puts, putchar, putwchar, perror, psignal, psiginfo, herror, their
#   _unlocked and __builtin_ forms, std::print and std::println, and, in a
#   file that includes <err.h> or <error.h>, err, errx, warn, warnx, their v
#   forms, error and error_at_line; any mention of these, so that a macro or
#   a pointer standing for one is found too;
# - a call that writes to a stream it is given (fprintf, vfprintf, fputs,
#   fputc, putc, fwrite, fwprintf, vfwprintf, fputws, fputwc, putwc and their
#   _unlocked and __builtin_ forms) with stdout or stderr among its
#   arguments;
# - a call that writes to a descriptor it is given (write, ::write, writev,
#   pwrite, pwritev, dprintf, vdprintf, os::write_all, sendfile, vmsplice,
#   syscall(SYS_write, ...)) whose descriptor is 1 or 2, STDOUT_FILENO,
#   STDERR_FILENO, fileno(stdout) or fileno(stderr), or the terminal's
#   standard error saved before the streams are redirected
#   (os::terminal_stderr());
# - a file opened by the name of a standard stream or the terminal
#   ("/dev/stderr", "/dev/tty", "/dev/fd/2", "/proc/self/fd/1", ...);
# - any of these calls named without a call, taken as a value (its address
#   or a reference to it: `auto w = ::write;`, `&fprintf`, an argument, an
#   element of a braced list, a template's argument, a macro's body), since
#   a call through the pointer is not seen, whatever it is given: named
#   qualified (`::write`, `std::fputs`, `os::write_all`) anywhere but in a
#   using-declaration; unqualified after `=`, `(`, `[`, `?`, `:`, `<`,
#   `return`, a unary `&` or `*`, a `#define`'s name, or a `,` or a `{` of
#   an argument list or of a braced list that is no enumeration, class or
#   block. A name assigned, indexed, braced, incremented, computed with, or
#   the owner of a member or a scope is a variable or a scope of that name,
#   not the call; a variable named as a call whose value is taken as it
#   stands (`if (write)`, `f(write)`, `return write;`) counts as the call.
# A descriptor or a stream kept in a variable counts as what it was given:
# a name that the file initialises or assigns anywhere with a standard
# descriptor or stream (or with an expression of one, such as a dup of it)
# stands for it in every call of the file. A descriptor that reaches a
# function as its parameter is not followed into the function.
# The C library's names count unqualified, or qualified by std:: or the
# global :: (after a keyword too: `return ::write(...)`), write_all also by
# os::, the printf family also by fmt::; a
# member (after . or ->) or a name of another namespace or class is another
# function, and a name in parentheses, `(fprintf)(...)`, is called as it
# is. Comments and the contents of string and character literals are
# skipped; a statement whose parentheses span lines is read as one, and so is
# one whose line ends in a name (a call's name whose `(` is on the next line).
# The variable `allowed` holds the file names, one a line, that may write
# directly.
BEGIN {
  add_names(allowed, is_allowed)
  add_names("cerr clog cout wcerr wclog wcout", is_stream)
  add_names("printf vprintf wprintf vwprintf puts putchar putwchar perror psignal psiginfo herror " \
            "putchar_unlocked putwchar_unlocked __builtin_printf __builtin_puts __builtin_putchar " \
            "__builtin_vprintf", writes_by_itself)
  add_names("err errx verr verrx warn warnx vwarn vwarnx error error_at_line", err_family)
  add_names("fprintf vfprintf fputs fputc putc fwrite fwprintf vfwprintf fputws fputwc putwc fputs_unlocked " \
            "fputc_unlocked putc_unlocked fwrite_unlocked fputws_unlocked fputwc_unlocked putwc_unlocked " \
            "__builtin_fprintf __builtin_fputs __builtin_fputc __builtin_fwrite __builtin_vfprintf",
            writes_to_stream)
  add_names("write writev pwrite pwrite64 pwritev dprintf vdprintf write_all sendfile vmsplice",
            writes_to_descriptor)
  standard_names = "STDOUT_FILENO STDERR_FILENO stdout stderr terminal_stderr"
  device = "^(/dev/(stdout|stderr|tty)|/dev/fd/[12]|/proc/self/fd/[12])$"
  openers = "(^|[^A-Za-z0-9_])(fopen|fopen64|freopen|open|open64|openat|creat|ofstream|wofstream|fstream|filebuf)([^A-Za-z0-9_]|$)"
  # A direct-initialisation, `TYPE NAME(`, at the start of a statement or
  # of a for's or an if's: type words (qualified or not, with const, * and
  # &), then the name. Words that begin a statement but name no type:
  direct_initialisation = "(^|[;{}(])[ \\t]*([A-Za-z_:][A-Za-z0-9_:]*[ \\t*&]+)+[A-Za-z_][A-Za-z0-9_]*[ \\t]*[(]"
  add_names("return throw else do case default goto new delete not compl co_return co_yield co_await", no_type)
  # Words before a "::" that name no scope: the name after them is global.
  add_names("return throw else do case goto new delete not compl co_return co_yield co_await using typename " \
            "sizeof alignof and or xor bitand bitor", no_scope)
}

# Puts each word of `words` (separated by blanks or line breaks) in `set`.
function add_names(words, set,    list, count, i) {
  count = split(words, list, /[ \n]+/)
  for (i = 1; i <= count; ++i)
    if (list[i] != "")
      set[list[i]] = 1
}

FNR == 1 {
  # What the file before left open is checked as it stands.
  end_statement(1)
  current_file = FILENAME
  reset_file()
  # The file is read twice: first for the names it gives a standard
  # descriptor or stream, wherever they are given, then for its writes.
  if (!(FILENAME in is_allowed)) {
    while ((getline text < FILENAME) > 0)
      feed(text, 0)
    close(FILENAME)
    end_statement(0)
    reset_reading()
  }
}

function reset_file() {
  delete bound
  includes_err = 0
  reset_reading()
}

function reset_reading() {
  in_comment = 0
  lines = 0
  depth = 0
}

# The line without its comments and the contents of its literals, which go
# to `literal_text` (one entry a literal); a block comment left open carries
# over to the next line.
function code_of(line,    out, c, next_c, quote, i, literal) {
  out = ""
  quote = ""
  literal_count = 0
  for (i = 1; i <= length(line); ++i) {
    c = substr(line, i, 1)
    next_c = substr(line, i + 1, 1)
    if (in_comment) {
      if (c == "*" && next_c == "/") {
        in_comment = 0
        ++i
      }
    } else if (quote != "") {
      if (c == "\\") {
        literal = literal c next_c
        ++i
      } else if (c == quote) {
        out = out c
        quote = ""
        literal_text[++literal_count] = literal
      } else {
        literal = literal c
      }
    } else if (c == "/" && next_c == "/") {
      break
    } else if (c == "/" && next_c == "*") {
      in_comment = 1
      ++i
    } else {
      if (c == "\"" || c == "'") {
        quote = c
        literal = ""
      }
      out = out c
    }
  }
  return out
}

# Adds a line to the statement being read, and checks the statement once
# its parentheses close.
function feed(line, checking,    code, i, opened, closed) {
  code = code_of(line)
  if (code ~ /^[ \t]*#[ \t]*include[ \t]*<(err|error)\.h>/)
    includes_err = 1
  ++lines
  line_text[lines] = line
  line_start[lines] = lines == 1 ? 1 : length(statement) + 2
  statement = lines == 1 ? code : statement " " code
  names_device[lines] = 0
  for (i = 1; i <= literal_count; ++i)
    if (literal_text[i] ~ device)
      names_device[lines] = 1
  opened = gsub(/[(]/, "(", code)
  closed = gsub(/[)]/, ")", code)
  depth += opened - closed
  if ((depth <= 0 && !ends_in_name(statement)) || lines >= 200)
    end_statement(checking)
}

# Whether `text`, code that is not a preprocessor line, ends in a name, which
# no statement does: the rest of it, a call's "(" say, is on a later line.
function ends_in_name(text) {
  return text ~ /[A-Za-z_][A-Za-z0-9_]*[ \t]*$/ && text !~ /^[ \t]*#/
}

function end_statement(checking,    at, shown) {
  if (lines > 0) {
    delete found
    bind_names(statement)
    if (checking) {
      check(statement)
      for (at = 1; at <= lines; ++at)
        if (at in found) {
          shown = line_text[at]
          sub(/^[ \t]+/, "", shown)
          printf "%s:%d: %s\n", current_file, first_line + at - 1, shown
        }
    }
  }
  lines = 0
  depth = 0
}

# The statement's line (1 for its first) that holds position `at`.
function line_at(at,    k) {
  for (k = lines; k > 1; --k)
    if (line_start[k] <= at)
      return k
  return 1
}

function flag(at) {
  found[line_at(at)] = 1
}

# The argument list that opens at `open` (a "(") of `text`: its arguments
# go to `args`; returns their number.
function arguments_at(text, open,    level, i, c, current, count) {
  delete args
  level = 0
  count = 0
  current = ""
  for (i = open; i <= length(text); ++i) {
    c = substr(text, i, 1)
    if (c == "(" || c == "[" || c == "{") {
      if (level++ == 0)
        continue
    } else if (c == ")" || c == "]" || c == "}") {
      if (--level == 0)
        break
    } else if (c == "," && level == 1) {
      args[++count] = current
      current = ""
      continue
    }
    current = current c
  }
  args[++count] = current
  return count
}

# The position in `text` of the "(" that calls the name that ends before
# `position` (`before` is the text ahead of the name, its qualifier left
# out), or 0: a name in parentheses is called past their closing ones.
function call_at(text, before, position,    rest) {
  rest = substr(text, position)
  while (before ~ /[(][ \t]*$/ && match(rest, /^[ \t]*[)]/)) {
    sub(/[(][ \t]*$/, "", before)
    position += RLENGTH
    rest = substr(rest, RLENGTH + 1)
  }
  return match(rest, /^[ \t]*[(]/) ? position + RLENGTH - 1 : 0
}

function has_name(text, name) {
  return match(text, "(^|[^A-Za-z0-9_])" name "([^A-Za-z0-9_]|$)")
}

# An expression that is a standard descriptor or stream: 1 or 2 alone, or
# one that names stdout, stderr, their descriptors, the terminal's saved
# standard error or a name bound to one of these.
function is_standard(expression,    n, i, parts, name) {
  if (expression ~ /^[ \t(]*[12][ \t)]*$/)
    return 1
  if (expression ~ /fdopen[ \t]*[(][ \t(]*[12][ \t)]*,/)
    return 1
  n = split(standard_names, parts, " ")
  for (i = 1; i <= n; ++i)
    if (has_name(expression, parts[i]))
      return 1
  for (name in bound)
    if (has_name(expression, name))
      return 1
  return 0
}

# Binds the names that the statement gives a standard descriptor or stream:
# `NAME = value`, `NAME{value}` and `TYPE NAME(value)`.
function bind_names(text,    rest, offset, before, after, name, value, words, count, i, declared) {
  rest = text
  while (match(rest, /[A-Za-z_][A-Za-z0-9_]*[ \t]*(=[^=]|[{])/)) {
    name = substr(rest, RSTART, RLENGTH)
    before = substr(rest, 1, RSTART - 1)
    after = substr(rest, RSTART + RLENGTH - 1)
    rest = substr(rest, RSTART + RLENGTH - 1)
    sub(/[ \t]*(=.|[{])$/, "", name)
    if (before ~ /[=!<>+*\/%&|^-]$/)
      continue
    value = after
    if (value ~ /^[{]/) {
      arguments_at(value, 1)
      value = args[1]
    } else {
      sub(/;.*/, "", value)
    }
    if (is_standard(value))
      bound[name] = 1
  }
  rest = text
  while (match(rest, direct_initialisation)) {
    name = substr(rest, RSTART, RLENGTH - 1)
    rest = substr(rest, RSTART + RLENGTH - 1)
    sub(/[ \t]+$/, "", name)
    count = split(name, words, /[^A-Za-z0-9_]+/)
    declared = 1
    for (i = 1; i < count; ++i)
      if (words[i] in no_type)
        declared = 0
    name = words[count]
    # One value, no parameter with its default.
    if (declared && arguments_at(rest, 1) == 1 && args[1] !~ /[^=!<>]=[^=]/ && is_standard(args[1]))
      bound[name] = 1
  }
}

# Whether the name that ends before `position` of `text`, not called, is
# taken as a value: qualified (`qualifier` is not "none") anywhere but in a
# using-declaration, unqualified in a value's place; never a name assigned,
# indexed, braced, incremented, computed with (`write + 1`, `write < 2`: no
# function's value is) or owning a member or a scope, nor a name on a
# preprocessor line other than a #define.
function taken(text, before, position, qualifier,    after, place, rest) {
  if (text ~ /^[ \t]*#/ && text !~ /^[ \t]*#[ \t]*define[ \t]/)
    return 0
  after = substr(text, position)
  if (after ~ /^[ \t]*((([-+*\/%&|^]|<<|>>)?=([^=]|$))|[{.[]|->|::|[-+*\/%&|^<])/)
    return 0
  if (qualifier != "none")
    return before !~ /(^|[^A-Za-z0-9_])using[ \t]*$/
  place = before
  sub(/[ \t]+$/, "", place)
  if (place ~ /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*([(][^)]*[)])?$/)
    return 1
  # A unary & or * (an address, a dereference) in a value's place; after a
  # name or a closing bracket it is a binary operator or a declarator.
  if (place ~ /[&*]$/) {
    rest = substr(place, 1, length(place) - 1)
    sub(/[ \t]+$/, "", rest)
    if (rest == "" || rest ~ /[&*]$/)
      return rest == ""
    place = rest
  }
  return value_place(place)
}

# Whether a value stands after `place`, code that ends where a name
# follows.
function value_place(place) {
  if (place ~ /(^|[^=!<>])=$/ || place ~ /[(\[?]$/ || place ~ /(^|[^:]):$/ || place ~ /(^|[^<])<$/)
    return 1
  if (place ~ /(^|[^A-Za-z0-9_])(return|co_return|co_yield)$/)
    return 1
  if (place ~ /[,{]$/)
    return innermost_opener(place) ~ /^[([]$|^list$/
  return 0
}

# The innermost bracket that `place` leaves open: "(", "[", "list" for a
# brace of a braced list, "block" for any other brace, or "".
function innermost_opener(place,    depth, i, c, kind, before_brace, stack) {
  depth = 0
  for (i = 1; i <= length(place); ++i) {
    c = substr(place, i, 1)
    if (c == "(" || c == "[") {
      stack[++depth] = c
    } else if (c == "{") {
      before_brace = substr(place, 1, i - 1)
      sub(/[ \t]+$/, "", before_brace)
      if (place ~ /(^|[^A-Za-z0-9_])(enum|struct|class|union|namespace)([^A-Za-z0-9_]|$)/)
        kind = "block"
      else if (before_brace ~ /[{]$/)
        kind = depth > 0 ? stack[depth] : "block"
      else if (before_brace ~ /[=(,[>]$/ || before_brace ~ /(^|[^A-Za-z0-9_])return$/)
        kind = "list"
      else if (before_brace ~ /[A-Za-z0-9_]$/ &&
               before_brace !~ /(^|[^A-Za-z0-9_])(else|do|try|const|noexcept|override|final|mutable)$/)
        kind = "list"
      else
        kind = "block"
      stack[++depth] = kind
    } else if ((c == ")" || c == "]" || c == "}") && depth > 0) {
      --depth
    }
  }
  return depth > 0 ? stack[depth] : ""
}

# Each name of the statement, with what stands before it and whether a call
# follows, decides whether it writes.
function check(text,    position, rest, name, at, before, qualifier, call, taken_here, count, i, device_line) {
  position = 1
  rest = text
  while (match(rest, /[A-Za-z_][A-Za-z0-9_]*/)) {
    name = substr(rest, RSTART, RLENGTH)
    at = position + RSTART - 1
    position = at + RLENGTH
    rest = substr(text, position)
    before = substr(text, 1, at - 1)
    if (before ~ /(\.|->)[ \t]*$/ || before ~ /[0-9]$/)
      continue
    qualifier = "none"
    if (before ~ /::[ \t]*$/) {
      qualifier = before
      sub(/[ \t]*::[ \t]*$/, "", qualifier)
      sub(/.*[^A-Za-z0-9_]/, "", qualifier)
      if (qualifier in no_scope) {
        # `return ::write(...)`: the global name after a keyword.
        qualifier = ""
        sub(/::[ \t]*$/, "", before)
      } else {
        sub(/(::)?[ \t]*([A-Za-z_][A-Za-z0-9_]*)?[ \t]*::[ \t]*$/, "", before)
      }
    }
    call = call_at(text, before, position)
    taken_here = !call && taken(text, before, position, qualifier)
    if (name in is_stream && (qualifier == "none" || qualifier == "std")) {
      if (before !~ /(^|[^A-Za-z0-9_])using([ \t][^;{}]*)?$/ &&
          before !~ /logging[ \t]*::[ \t]*(message|write_line)[ \t]*[(][ \t]*$/)
        flag(at)
    } else if (name in writes_by_itself && (qualifier == "none" || qualifier == "" || qualifier == "std" ||
                                            qualifier == "fmt")) {
      flag(at)
    } else if ((name == "print" || name == "println") && (qualifier == "std" || qualifier == "fmt")) {
      flag(at)
    } else if (name in err_family && includes_err && (qualifier == "none" || qualifier == "")) {
      if (call || taken_here)
        flag(at)
    } else if (name in writes_to_stream && (qualifier == "none" || qualifier == "" || qualifier == "std" ||
                                            qualifier == "fmt")) {
      if (taken_here)
        flag(at)
      count = call ? arguments_at(text, call) : 0
      for (i = 1; i <= count; ++i)
        if (is_standard(args[i]) && args[i] !~ /^[ \t(]*[12][ \t)]*$/)
          flag(at)
    } else if (name in writes_to_descriptor &&
               (qualifier == "none" || qualifier == "" || (qualifier == "os" && name == "write_all"))) {
      if (taken_here || (call && arguments_at(text, call) && is_standard(args[1])))
        flag(at)
    } else if (name == "syscall" && taken_here && (qualifier == "none" || qualifier == "")) {
      flag(at)
    } else if (name == "syscall" && call) {
      count = arguments_at(text, call)
      if (args[1] ~ /^[ \t]*(SYS_|__NR_)(write|writev|pwrite64|pwritev)[ \t]*$/ && count > 1 && is_standard(args[2]))
        flag(at)
    }
  }
  if (text ~ openers)
    for (device_line = 1; device_line <= lines; ++device_line)
      if (names_device[device_line])
        found[device_line] = 1
}

{
  if (FILENAME in is_allowed)
    next
  if (lines == 0)
    first_line = FNR
  feed($0, 1)
}

END {
  end_statement(1)
}
