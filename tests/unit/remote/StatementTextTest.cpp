// The admission of a client's statement text, by each engine's own lexical
// rules: the texts honest clients send pass, and texts that hide a second
// statement, another kind of statement, a function or a catalog behind a
// quote, a comment or an escape are refused, with the texts clients know.
#include <gtest/gtest.h>

#include "StatementText.h"

namespace kv::remote_test {
namespace {

using server::AdmissionRefusal;
using server::SqlDialect;
using server::StatementUse;

// Each case expects one of these four texts; the empty one means the statement is admitted.
constexpr const char* kAdmitted = "";
// The general refusal: other kinds of statement, catalogs, functions outside the allow-list, and
// text that cannot be read to its end.
constexpr const char* kRefused = server::kNotAuthorized;
// Given when a change arrives through the Read use, such as an insert, a select ... for update, or
// a WITH that holds a delete.
constexpr const char* kOnlyRead = server::kOnlyRead;
// Given when a second statement follows the first after a semicolon.
constexpr const char* kOneStatement = server::kOneStatement;

// Which engines a case is run under; the rows marked for one engine depend on lexing only that
// engine has (nested comments, dollar quotes, E strings, brackets and backticks).
enum class Dialects { Both, Postgres, Sqlite };

// One table row: the text, the use it is submitted for, the refusal expected, and the engines it
// applies to (both unless stated).
struct AdmissionCase {
  const char* sql;
  StatementUse use;
  const char* refusal;
  Dialects dialects = Dialects::Both;
};

// Short names so the table rows fit on a line.
constexpr StatementUse Read = StatementUse::Read;
constexpr StatementUse Change = StatementUse::Change;

// Worked case: in "select 'a'\n'\\' ; delete ...", a plain string treats the backslash as a
// character, so the continuation is the complete string '\' and the semicolon ends the statement
// (kOneStatement); after E'a' the continuation stays in escape mode, \' keeps the string open up
// to the last quote after --, and only one statement remains, so it is admitted.
const AdmissionCase kCases[] = {
    // What the clients send.
    {"select keyboardVal from Keyboard", Read, kAdmitted},
    {"(select * from SoftUpdate)", Read, kAdmitted},
    {"select count(*) as n from Keyboard", Read, kAdmitted},
    {"select id, KEYBOARDVAL from Keyboard where keyboardVal like 'F1%' order by id", Read,
     kAdmitted},
    {"select upper(substr(keyboardVal, 1, 2)), coalesce(max(id), 0) from Keyboard group by 1", Read,
     kAdmitted},
    {"select id from Keyboard where id in (1, 2) and exists (select 1 from SoftUpdate)", Read,
     kAdmitted},
    {"with t(a) as (select 1), u (b) as materialized (select 2) select a, b from t, u", Read,
     kAdmitted},
    {"with recursive t(n) as (select 1 union all select n + 1 from t where n < 3) select n from t",
     Read, kAdmitted},
    {"select x.a from (select 1) as x(a)", Read, kAdmitted},
    {"insert into Notes(id, name) values (1, 'O''Brien'); ", Change, kAdmitted},
    {"update Notes set picture=:Pbob where id=1", Change, kAdmitted},
    {"update Notes set name = 'x' where id = 1;;", Change, kAdmitted},
    {"delete from Notes where id=1 -- gone\n", Change, kAdmitted},
    {"select keyboardVal from Keyboard /* the list */", Change, kAdmitted},
    {"select $$it's$$, E'it\\'s', U&'d\\0061t', 'a' -- x\n from Keyboard", Read, kAdmitted,
     Dialects::Postgres},
    {"select [keyboardVal], `id` from Keyboard", Read, kAdmitted, Dialects::Sqlite},
    {"insert or replace into Notes(id, name) values (1, 'x')", Change, kAdmitted, Dialects::Sqlite},
    {"insert into Notes(id, name) values (1, 'x') on conflict (id) do update set name = 'y'",
     Change, kAdmitted},

    // Comments: PostgreSQL nests them, SQLite does not (it reads a SELECT
    // followed by junk, which its own parser refuses).
    {"/* /* */ select */ copy (select 1) to stdout", Read, kRefused, Dialects::Postgres},
    {"/* /* */ select */ alter role current_user password 'x'", Change, kRefused,
     Dialects::Postgres},
    {"/* /* */ select */ show all", Read, kRefused, Dialects::Postgres},
    {"/* /* */ select */ listen korvane", Change, kRefused, Dialects::Postgres},
    {"/* /* */ select */ begin", Change, kRefused, Dialects::Postgres},
    {"/* /* */ select */ grant all on Keyboard to public", Change, kRefused, Dialects::Postgres},
    {"select 1 /* /* */", Read, kRefused, Dialects::Postgres},
    {"select 1 /* /* */", Read, kAdmitted, Dialects::Sqlite},
    // Other kinds of statement.
    {"copy (select 1) to stdout", Read, kRefused},
    {"alter role current_user set default_transaction_read_only = on", Change, kRefused},
    {"show all", Read, kRefused},
    {"begin", Change, kRefused},
    {"set search_path = nowhere", Change, kRefused},
    {"discard all", Change, kRefused},
    {"do $$begin end$$", Change, kRefused},
    {"table Keyboard", Read, kRefused},
    {"explain analyze delete from Keyboard", Change, kRefused},
    {"attach database '/tmp/x' as x", Change, kRefused},
    {"pragma writable_schema=1", Change, kRefused},
    {"", Read, kRefused},
    {"   ;", Read, kRefused},
    // Quoted and escaped names, decoded before they are checked.
    {"select U&\"set\\005fconfig\"('search_path', 'nowhere', false)", Read, kRefused},
    {"select U&\"pg\\005fadvisory\\005flock\"(5871026104)", Read, kRefused},
    {"select rolname from U&\"pg!005froles\" UESCAPE '!'", Read, kRefused, Dialects::Postgres},
    {"select * from U&\"pg\\+00005fstat_activity\"", Read, kRefused, Dialects::Postgres},
    {"select * from \"information_schema\".\"tables\"", Read, kRefused},
    {"select * from INFORMATION_SCHEMA.tables", Read, kRefused},
    {"select rolname from pg_roles", Read, kRefused},
    {"select name from sqlite_master", Read, kRefused},
    {"select * from U&\"pg\\zz\"", Read, kRefused, Dialects::Postgres},
    // Strings that end elsewhere than a naive reader thinks.
    {"with a as (select E'\\'' as q), gone as (delete from Keyboard returning 1) select 1 --'",
     Read, kOnlyRead, Dialects::Postgres},
    {"select E'\\'' ; delete from Keyboard --'", Read, kOneStatement, Dialects::Postgres},
    // A string continued on the next line keeps its mode: in E'' the
    // backslash still escapes the quote, in '' it does not.
    {"select E'a'\n'\\' ; delete from Keyboard --'", Read, kAdmitted, Dialects::Postgres},
    {"select 'a'\n'\\' ; delete from Keyboard --'", Read, kOneStatement, Dialects::Postgres},
    {"select $q$'$q$, set_config('search_path', 'nowhere', false) --'", Read, kRefused,
     Dialects::Postgres},
    {"select 'it''s'; delete from Keyboard", Change, kOneStatement},
    {"select 'open", Read, kRefused},
    {"select $a$ never closed", Read, kRefused, Dialects::Postgres},
    // Functions: the allow-list, by name, in any spelling.
    {"select lo_from_bytea(0, 'forged')", Read, kRefused},
    {"select fts3_tokenizer('simple')", Read, kRefused},
    {"select \"count\"(*) from Keyboard", Read, kRefused},
    {"select public.count(*) from Keyboard", Read, kRefused},
    {"select current_setting('search_path')", Read, kRefused},
    {"select hex(zeroblob(400000000))", Read, kRefused},
    {"select repeat('x', 500000000)", Read, kRefused},
    {"select count(*) from Keyboard k, lateral generate_series(1, 10) g", Read, kRefused},
    // A call that looks like a WITH query's name, or an alias's column list.
    {"select * from set_config('search_path', 'nowhere', false) as materialized(x)", Read,
     kRefused},
    {"with t as (select 1) select set_config('a', 'b', false) as materialized", Read, kRefused},
    {"with t as (select 1), set_config('a', 'b', false) as x select 1", Read, kRefused},
    {"insert into Notes(id, name) select 50, set_config('search_path', 'nowhere', false)", Change,
     kRefused},
    {"delete from Notes where 0 = lo_unlink(1)", Change, kRefused},
    // SELECT ... INTO makes a table.
    {"select * into temp softupdate from SoftUpdate", Read, kRefused},
    {"select keyboardVal into temporary keyboard from Keyboard", Change, kRefused},
    // Changes through the query path.
    {"insert into Keyboard(keyboardVal) values ('X,1')", Read, kOnlyRead},
    {"select keyboardVal from Keyboard for update", Read, kOnlyRead},
};

// For every row and every engine it applies to, the refusal text must match; the failure message
// names the engine and the text.
TEST(StatementTextTest, EachEngineAdmitsWhatItReadsAsOneAllowedStatement) {
  for (const AdmissionCase& row : kCases) {
    for (const SqlDialect dialect : {SqlDialect::Postgres, SqlDialect::Sqlite}) {
      // Both rows always apply; a PostgreSQL row applies only under Postgres and a SQLite row only
      // under Sqlite, which is what equating the two comparisons gives.
      const bool applies = row.dialects == Dialects::Both || (row.dialects == Dialects::Postgres) ==
                                                                 (dialect == SqlDialect::Postgres);
      if (!applies) continue;
      EXPECT_EQ(AdmissionRefusal(row.sql, dialect, row.use), row.refusal)
          << (dialect == SqlDialect::Postgres ? "PostgreSQL: " : "SQLite: ") << row.sql;
    }
  }
}

// Checks compare names after decoding, so Tokenize must decode them the way the engine does: with
// UESCAPE '!', !0062 is b and !! a literal !, even with a comment before UESCAPE; \+ takes six hex
// digits, here giving four UTF-8 bytes; a doubled quote inside a quoted name is one quote; an
// unquoted PostgreSQL name is folded to lower case; SQLite brackets and backticks quote a name,
// with a doubled backtick standing for one.
TEST(StatementTextTest, NamesAreDecodedAsTheEngineDecodesThem) {
  const struct {
    const char* sql;
    SqlDialect dialect;
    const char* name;
  } cases[] = {
      {"U&\"set\\005fconfig\"", SqlDialect::Postgres, "set_config"},
      {"U&\"a!0062!!\" /* c */ UESCAPE '!'", SqlDialect::Postgres, "ab!"},
      {"U&\"\\+01F600\"", SqlDialect::Postgres, "\xF0\x9F\x98\x80"},
      {"\"Say \"\"hi\"\"\"", SqlDialect::Postgres, "Say \"hi\""},
      {"PG_Roles", SqlDialect::Postgres, "pg_roles"},
      {"[odd name]", SqlDialect::Sqlite, "odd name"},
      {"`a``b`", SqlDialect::Sqlite, "a`b"},
  };
  for (const auto& row : cases) {
    std::string error;
    // A falsy result means the text could not be tokenized, with the reason in error; otherwise
    // the first token's text holds the decoded name.
    const auto tokens = server::Tokenize(row.sql, row.dialect, error);
    ASSERT_TRUE(tokens) << row.sql << ": " << error;
    ASSERT_FALSE(tokens->empty()) << row.sql;
    EXPECT_EQ(tokens->front().text, row.name) << row.sql;
  }
}

// Only the :Pbob the engine reads as a parameter is replaced: inside E'\':Pbob' the backslash
// keeps the string open, so that :Pbob is string text, and the copies inside the comment and the
// dollar-quoted string stay as written.
TEST(StatementTextTest, TheBlobParameterIsReplacedOnlyWhereTheEngineSeesIt) {
  const struct {
    const char* sql;
    const char* numbered;
  } cases[] = {
      {"update Notes set picture=:Pbob where id=1",
       "update Notes set picture=$1::bytea where id=1"},
      {"update Notes set name=E'\\':Pbob', picture=:Pbob where id=1",
       "update Notes set name=E'\\':Pbob', picture=$1::bytea where id=1"},
      {"update Notes set picture=:Pbob /* :Pbob */ where id=$$:Pbob$$",
       "update Notes set picture=$1::bytea /* :Pbob */ where id=$$:Pbob$$"},
  };
  for (const auto& row : cases) {
    // Set when a replacement is made; each case has exactly one occurrence the engine sees, so it
    // must come back true.
    bool found = false;
    EXPECT_EQ(server::ReplaceParameter(row.sql, SqlDialect::Postgres, ":Pbob", "$1::bytea", found),
              row.numbered);
    EXPECT_TRUE(found) << row.sql;
  }
}

}  // namespace
}  // namespace kv::remote_test
