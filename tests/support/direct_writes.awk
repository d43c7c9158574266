# Prints "FILE:LINE: TEXT" for each write to the standard streams in the C++
# files it reads that does not go through the logging layer: a use of
# std::cerr, std::clog or std::cout (or their wide forms) other than as the
# stream that logging::message or logging::write_line is given, a call of
# the C library that writes to standard output or standard error (printf,
# puts, putchar, perror, vprintf; fprintf, fputs, fputc, putc, fwrite or
# vfprintf on stdout or stderr), or a write(2) or os::write_all to
# descriptor 1 or 2.
# Comments and the contents of string and character literals are skipped.
# The variable `allowed` holds the file names, one a line, that may write
# directly.
BEGIN {
  count = split(allowed, names, "\n")
  for (i = 1; i <= count; ++i)
    if (names[i] != "")
      is_allowed[names[i]] = 1
}

FNR == 1 {
  in_comment = 0
  previous = ""
}

# The line without its comments and the contents of its literals; a block
# comment left open carries over to the next line.
function code_of(line,    out, c, next_c, quote, i) {
  out = ""
  quote = ""
  for (i = 1; i <= length(line); ++i) {
    c = substr(line, i, 1)
    next_c = substr(line, i + 1, 1)
    if (in_comment) {
      if (c == "*" && next_c == "/") {
        in_comment = 0
        ++i
      }
    } else if (quote != "") {
      if (c == "\\")
        ++i
      else if (c == quote) {
        out = out c
        quote = ""
      }
    } else if (c == "/" && next_c == "/") {
      break
    } else if (c == "/" && next_c == "*") {
      in_comment = 1
      ++i
    } else {
      if (c == "\"" || c == "'")
        quote = c
      out = out c
    }
  }
  return out
}

function report(text) {
  sub(/^[ \t]+/, "", text)
  printf "%s:%d: %s\n", FILENAME, FNR, text
}

{
  code = code_of($0)
  if (FILENAME in is_allowed) {
    next
  }
  stream = "std::w?(cerr|clog|cout)([^A-Za-z0-9_]|$)"
  rest = code
  before = ""
  while (match(rest, stream)) {
    before = before substr(rest, 1, RSTART - 1)
    # A stream that starts its line follows what the line before ended with.
    context = before ~ /^[ \t]*$/ ? previous before : before
    if (context !~ /logging::(message|write_line)[ \t]*\([ \t]*$/) {
      report($0)
      break
    }
    before = before substr(rest, RSTART, RLENGTH)
    rest = substr(rest, RSTART + RLENGTH)
  }
  if (code ~ /(^|[^A-Za-z0-9_])(printf|vprintf|puts|putchar|perror)[ \t]*\(/ ||
      code ~ /(^|[^A-Za-z0-9_])(fprintf|vfprintf|fputs|fputc|putc|fwrite)[ \t]*\((.*[^A-Za-z0-9_])?(stdout|stderr)([^A-Za-z0-9_]|$)/ ||
      code ~ /(^|[^A-Za-z0-9_])(write|write_all)[ \t]*\([ \t]*(1|2|STDOUT_FILENO|STDERR_FILENO)[ \t]*,/)
    report($0)
  if (code !~ /^[ \t]*$/)
    previous = code
}
