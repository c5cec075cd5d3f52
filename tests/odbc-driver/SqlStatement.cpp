// SqlStatement.cpp - a tokenizer and a recursive-descent parser for the test
// driver's SQL subset.
#include "SqlStatement.h"

#include <cctype>

namespace testodbc {

namespace {

// One lexed token. A default-constructed token has type End, which is what Next returns once the
// input is used up and what Statement checks for after its last clause.
struct Token
{
    // Word is a bare name or keyword, Name a bracketed name, and Text a quoted literal with its
    // doubled quotes already undone. Null comes only from the bare word NULL in any case, so
    // [NULL] stays a Name.
    enum class Type { Word, Name, Text, Number, Null, Symbol, End } type = Type::End;
    std::string text;
};

// Produces one token per Next call on demand. It keeps only a read offset into the caller's
// string, which must outlive the lexer.
class Lexer
{
public:
    explicit Lexer(const std::string& sql) : m_sql(sql) {}

    Token Next()
    {
        while (m_pos < m_sql.size() && std::isspace(static_cast<unsigned char>(m_sql[m_pos])))
            ++m_pos;
        if (m_pos == m_sql.size())
            return {};
        char c = m_sql[m_pos];
        // A bracketed name runs to the first ']' and nothing inside it is escaped.
        // "[Sheet1$A1:IV65536]" yields the Name Sheet1$A1:IV65536, and spaces inside are kept.
        if (c == '[') {
            size_t close = m_sql.find(']', m_pos + 1);
            if (close == std::string::npos)
                Fail("unterminated name");
            Token token{Token::Type::Name, m_sql.substr(m_pos + 1, close - m_pos - 1)};
            m_pos = close + 1;
            return token;
        }
        if (c == '\'') {
            std::string text;
            for (++m_pos;; ++m_pos) {
                if (m_pos == m_sql.size())
                    Fail("unterminated text");
                // Inside quotes, two quotes in a row stand for one: 'it''s' gives it's. A single
                // quote ends the text and is consumed.
                if (m_sql[m_pos] == '\'') {
                    if (m_pos + 1 < m_sql.size() && m_sql[m_pos + 1] == '\'') {
                        text += '\'';
                        ++m_pos;
                        continue;
                    }
                    ++m_pos;
                    return {Token::Type::Text, text};
                }
                text += m_sql[m_pos];
            }
        }
        // A number starts with a digit, sign or point and then takes letters, digits, points and
        // signs. So 1.5e-3 and -12 each come back as one Number token, and the text is passed on
        // unchecked.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            size_t start = m_pos++;
            while (m_pos < m_sql.size() && (std::isalnum(static_cast<unsigned char>(m_sql[m_pos])) ||
                                            m_sql[m_pos] == '.' || m_sql[m_pos] == '+' || m_sql[m_pos] == '-'))
                ++m_pos;
            return {Token::Type::Number, m_sql.substr(start, m_pos - start)};
        }
        // A bare word may start with a letter, an underscore or any byte from 0x80 up, so UTF-8
        // names lex as words. It may go on with digits and '$', so Sheet1$ is a single Word.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            size_t start = m_pos;
            while (m_pos < m_sql.size() && (std::isalnum(static_cast<unsigned char>(m_sql[m_pos])) ||
                                            m_sql[m_pos] == '_' || m_sql[m_pos] == '$' ||
                                            static_cast<unsigned char>(m_sql[m_pos]) >= 0x80))
                ++m_pos;
            std::string word = m_sql.substr(start, m_pos - start);
            return {SameName(word, "NULL") ? Token::Type::Null : Token::Type::Word, word};
        }
        // Any other character, such as * ( ) , or ;, becomes a one-character Symbol.
        ++m_pos;
        return {Token::Type::Symbol, std::string(1, c)};
    }

    // Every syntax error is thrown from here with SQLSTATE 42000. The offset is the read position
    // at the time of the throw, which already lies past the one-token lookahead.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw SqlError("42000", "Syntax error (" + what + ") at offset " + std::to_string(m_pos) +
                                    " in statement '" + m_sql + "'.");
    }

private:
    const std::string& m_sql;
    size_t m_pos = 0;
};

// Recursive descent with one token of lookahead. The constructor primes m_token, Keyword and
// OptionalSymbol consume it only on a match, and ExpectKeyword and Symbol turn a mismatch into
// Fail.
class Parser
{
public:
    explicit Parser(const std::string& sql) : m_lexer(sql) { Advance(); }

    SqlStatement Statement()
    {
        SqlStatement st;
        if (Keyword("SELECT")) {
            st.kind = SqlStatement::Kind::Select;
            Symbol("*");
            ExpectKeyword("FROM");
            st.sheet = Table();
        } else if (Keyword("DROP")) {
            st.kind = SqlStatement::Kind::Drop;
            ExpectKeyword("TABLE");
            st.sheet = Table();
        } else if (Keyword("CREATE")) {
            st.kind = SqlStatement::Kind::Create;
            ExpectKeyword("TABLE");
            st.sheet = Table();
            // Each column is a name followed by a bare type word compared without case. A
            // bracketed type is a Name, not a Word, so Word rejects it.
            Symbol("(");
            do {
                Column column{Identifier(), ColumnType::Text};
                std::string type = Word();
                if (SameName(type, "Integer"))
                    column.type = ColumnType::Integer;
                else if (SameName(type, "Double"))
                    column.type = ColumnType::Double;
                else if (!SameName(type, "Text"))
                    m_lexer.Fail("unknown type " + type);
                st.columns.push_back(column);
            } while (OptionalSymbol(","));
            Symbol(")");
        } else if (Keyword("INSERT")) {
            st.kind = SqlStatement::Kind::Insert;
            ExpectKeyword("INTO");
            st.sheet = Table();
            // The column list is optional. When it is absent, names stays empty, which means all
            // columns in order.
            if (OptionalSymbol("(")) {
                do
                    st.names.push_back(Identifier());
                while (OptionalSymbol(","));
                Symbol(")");
            }
            ExpectKeyword("VALUES");
            Symbol("(");
            do
                st.values.push_back(Value());
            while (OptionalSymbol(","));
            Symbol(")");
        } else {
            m_lexer.Fail("unknown statement");
        }
        // The whole input must be consumed, so "SELECT * FROM [a];" fails on the trailing ';'.
        if (m_token.type != Token::Type::End)
            m_lexer.Fail("unexpected '" + m_token.text + "'");
        return st;
    }

private:
    Lexer m_lexer;
    Token m_token;

    void Advance() { m_token = m_lexer.Next(); }

    // Only Word tokens can be keywords, so a bracketed [SELECT] never matches.
    bool Keyword(const char* word)
    {
        if (m_token.type != Token::Type::Word || !SameName(m_token.text, word))
            return false;
        Advance();
        return true;
    }

    void ExpectKeyword(const char* word)
    {
        if (!Keyword(word))
            m_lexer.Fail(std::string("expected ") + word);
    }

    bool OptionalSymbol(const char* symbol)
    {
        if (m_token.type != Token::Type::Symbol || m_token.text != symbol)
            return false;
        Advance();
        return true;
    }

    void Symbol(const char* symbol)
    {
        if (!OptionalSymbol(symbol))
            m_lexer.Fail(std::string("expected ") + symbol);
    }

    std::string Word()
    {
        if (m_token.type != Token::Type::Word)
            m_lexer.Fail("expected a word");
        std::string word = m_token.text;
        Advance();
        return word;
    }

    // Name and Word are accepted but Null is not, so a column named NULL has to be bracketed.
    std::string Identifier()
    {
        if (m_token.type != Token::Type::Name && m_token.type != Token::Type::Word)
            m_lexer.Fail("expected a name");
        std::string name = m_token.text;
        Advance();
        return name;
    }

    // Cuts the name at the last '$'. [Sheet1$], [Sheet1$A1:IV65536] and Sheet1 all give Sheet1,
    // while [$A1:B2] leaves nothing and fails.
    std::string Table()
    {
        std::string name = Identifier();
        size_t dollar = name.rfind('$');
        if (dollar != std::string::npos)
            name.erase(dollar);
        if (name.empty())
            m_lexer.Fail("empty sheet name");
        return name;
    }

    Cell Value()
    {
        // The token is consumed before it is checked. Text and Number both become the cell's
        // string unchanged, and NULL becomes an empty cell.
        Token token = m_token;
        Advance();
        switch (token.type) {
        case Token::Type::Text:
        case Token::Type::Number: return token.text;
        case Token::Type::Null: return std::nullopt;
        default: m_lexer.Fail("expected a value");
        }
    }
};

} // namespace

SqlStatement SqlStatement::Parse(const std::string& sql)
{
    // The parser reads sql in place, so the string only has to live for this call.
    return Parser(sql).Statement();
}

} // namespace testodbc
