#!/usr/bin/env python3
"""Checks the message files of the catalogue and writes the C++ that serves them.

Each language has one file, messages_<code>.json: an object of message keys and their texts in ICU
message syntax, plus "@@locale". The English file is the template: an "@key" entry beside each message
with parameters declares them, in order, with their types ("int" for a count, "String" for a text).

Plural forms follow the catalogue's rules, not ICU's keywords alone: "zero" (or "=0") serves a count of
exactly 0 and "=1" a count of exactly 1; a "one" form that writes the digit 1 instead of the count
serves exactly 1 as well, while a "one" form that shows the count, or no number at all, serves the
language's whole category one; "two", "few" and "many" are categories; "other" serves the rest.

Any fault stops the build with a line naming the file and the key.

Writes, below the output folder, code shaped to compile quickly, since thousands of messages in a dozen
languages otherwise make the slowest units of the tree:
- catalogue.h: AppLocalizations, whose members are defined once for every language (a plain text is an
  inline read of the language's table, a message with parameters calls the language's function), and
  one small final class per language that only picks its language's data;
- cataloguedata.h: what the shared members and the languages agree on (the table of message functions,
  where a language keeps its plain texts), included by the generated sources alone;
- catalogue.cpp: the members shared by all languages;
- catalogue_<code>.cpp: the language's plain texts as one static UTF-16 table, served without copying,
  and one free function per message with parameters;
- localizedtextsbase.h/.cpp and localizedtexts.h/.cpp: the QML face, the messages with parameters as
  invokables of LocalizedTextsBase and the plain texts as properties of LocalizedTexts, each class with
  its meta-object compiled in its own source.
Each file is rewritten only when its content changes, so a changed text rebuilds its language alone.
"""

import argparse
import json
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

PLACEHOLDER_TYPES = ('int', 'String')
PLURAL_KEYWORDS = ('zero', 'one', 'two', 'few', 'many', 'other')
UNSUPPORTED_FORMATS = ('number', 'date', 'time', 'spellout', 'ordinal', 'duration', 'choice', 'selectordinal')
IDENTIFIER = re.compile(r'[a-z][A-Za-z0-9]*\Z')
SELECT_KEY = re.compile(r'[A-Za-z0-9_-]+\Z')
STANDALONE_ONE = re.compile(r'(?<![0-9])1(?![0-9])')
# Names a key or a parameter must not take: C++ keywords, Qt's keyword macros, and the local variable
# and the plural rules of the generated functions.
RESERVED = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return
co_yield decltype default delete do double dynamic_cast else enum explicit export extern false float for
friend goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned
using virtual void volatile wchar_t while xor xor_eq signals slots emit foreach result rules'''.split())
# Members of the generated classes and of QObject that a message key would hide.
TAKEN_MEMBERS = {'localeName', 'pluralRules', 'plainText', 'text', 'catalogue', 'language', 'languageChanged', 'setLanguage', 'objectName',
                 'parent', 'children', 'destroyed', 'deleteLater', 'metaObject', 'event', 'thread', 'property'}


class CatalogueError(Exception):
    def __init__(self, path, key, problem):
        super().__init__(f'{path.name}: {key}: {problem}' if key else f'{path.name}: {problem}')


# The parsed form of one message: a list of nodes.
@dataclass
class Text:
    value: str


@dataclass
class Argument:
    name: str


@dataclass
class Plural:
    name: str
    forms: dict  # selector ("=0", "one", ...) -> list of nodes


@dataclass
class Select:
    name: str
    cases: dict  # case key -> list of nodes


class MessageParser:
    """ICU message syntax with the apostrophe rules of ICU's default mode: '' is one apostrophe, and an
    apostrophe starts quoted text only before a brace (or a # inside a plural form); any other apostrophe
    is an ordinary character."""

    def __init__(self, text):
        self.text = text
        self.pos = 0

    def parse(self):
        nodes = self.message(plural=None)
        if self.pos < len(self.text):
            self.fail('a "}" closes nothing')
        return nodes

    def fail(self, problem):
        raise ValueError(f'{problem} (at character {self.pos + 1})')

    def peek(self, offset=0):
        index = self.pos + offset
        return self.text[index] if index < len(self.text) else ''

    def message(self, plural):
        nodes = []
        literal = []

        def flush():
            if literal:
                nodes.append(Text(''.join(literal)))
                literal.clear()

        while self.pos < len(self.text):
            char = self.peek()
            if char == "'":
                literal.append(self.apostrophe(plural))
            elif char == '{':
                flush()
                nodes.append(self.argument())
            elif char == '}':
                break
            elif char == '#' and plural:
                flush()
                nodes.append(Argument(plural))
                self.pos += 1
            else:
                literal.append(char)
                self.pos += 1
        flush()
        return nodes

    def apostrophe(self, plural):
        following = self.peek(1)
        if following == "'":
            self.pos += 2
            return "'"
        if following not in ('{', '}') and not (following == '#' and plural):
            self.pos += 1
            return "'"
        start = self.pos
        self.pos += 1
        quoted = []
        while True:
            if self.pos >= len(self.text):
                self.pos = start
                self.fail('quoted text is not closed by an apostrophe')
            char = self.peek()
            if char == "'" and self.peek(1) == "'":
                quoted.append("'")
                self.pos += 2
            elif char == "'":
                self.pos += 1
                return ''.join(quoted)
            else:
                quoted.append(char)
                self.pos += 1

    def spaces(self):
        while self.peek().isspace():
            self.pos += 1

    def word(self, what):
        self.spaces()
        start = self.pos
        while self.peek() and (self.peek().isalnum() or self.peek() in '_-=:'):
            self.pos += 1
        if start == self.pos:
            self.fail(f'{what} expected')
        return self.text[start:self.pos]

    def expect(self, char):
        self.spaces()
        if self.peek() != char:
            self.fail(f'"{char}" expected')
        self.pos += 1

    def argument(self):
        self.pos += 1
        name = self.word('a parameter name')
        self.spaces()
        if self.peek() == '}':
            self.pos += 1
            return Argument(name)
        self.expect(',')
        kind = self.word('plural or select')
        if kind in UNSUPPORTED_FORMATS:
            self.fail(f'"{kind}" formatting is not supported: callers pass numbers, dates and times as ready-made text')
        if kind not in ('plural', 'select'):
            self.fail(f'unknown argument type "{kind}"')
        self.expect(',')
        choices = {}
        while True:
            self.spaces()
            if self.peek() == '}':
                self.pos += 1
                break
            if not self.peek():
                self.fail('a "}" is missing')
            selector = self.word('a selector')
            if selector.startswith('offset:'):
                self.fail('plural offsets are not supported')
            if selector in choices:
                self.fail(f'the selector "{selector}" appears twice')
            self.expect('{')
            choices[selector] = self.message(plural=name if kind == 'plural' else None)
            if self.peek() != '}':
                self.fail('a "}" is missing')
            self.pos += 1
        if 'other' not in choices:
            self.fail(f'the {kind} of "{name}" has no "other" form')
        return Plural(name, choices) if kind == 'plural' else Select(name, choices)


def walk(nodes):
    for node in nodes:
        yield node
        if isinstance(node, Plural):
            for form in node.forms.values():
                yield from walk(form)
        elif isinstance(node, Select):
            for case in node.cases.values():
                yield from walk(case)


def literal_text(nodes):
    return ''.join(node.value for node in nodes if isinstance(node, Text))


# What a plural form serves (see the module comment), as the name of the runtime's PluralForm.
def plural_role(selector, nodes, count_name):
    if selector in ('zero', '=0'):
        return 'ExactZero'
    if selector == '=1':
        return 'ExactOne'
    if selector == 'one':
        shows_count = any(isinstance(node, Argument) and node.name == count_name for node in walk(nodes))
        return 'One' if shows_count or not STANDALONE_ONE.search(literal_text(nodes)) else 'ExactOne'
    if selector in PLURAL_KEYWORDS:
        return selector.capitalize()
    raise ValueError(f'the plural selector "{selector}" is not supported (only zero, =0, =1, one, two, few, many and other)')


@dataclass
class Message:
    key: str
    parameters: list  # (name, type)
    texts: dict = field(default_factory=dict)  # language -> list of nodes


def load_json(path):
    def unique(pairs):
        seen = {}
        for name, value in pairs:
            if name in seen:
                raise CatalogueError(path, name, 'the key appears twice')
            seen[name] = value
        return seen

    try:
        with path.open(encoding='utf-8') as file:
            document = json.load(file, object_pairs_hook=unique)
    except (OSError, ValueError) as error:
        raise CatalogueError(path, None, f'cannot be read: {error}') from error
    if not isinstance(document, dict):
        raise CatalogueError(path, None, 'is not a JSON object')
    return document


def language_of(path):
    match = re.fullmatch(r'messages_([a-z]{2})\.json', path.name)
    if not match:
        raise CatalogueError(path, None, 'a message file is named messages_<two-letter language code>.json')
    return match.group(1)


def check_name(path, key, name, what):
    if not IDENTIFIER.match(name) or name in RESERVED:
        raise CatalogueError(path, key, f'"{name}" cannot be a {what}: use a lower camel case identifier that is no keyword')


def declared_parameters(path, key, metadata):
    if not isinstance(metadata, dict):
        raise CatalogueError(path, '@' + key, 'the metadata is not an object')
    placeholders = metadata.get('placeholders', {})
    if not isinstance(placeholders, dict):
        raise CatalogueError(path, '@' + key, '"placeholders" is not an object')
    parameters = []
    for name, details in placeholders.items():
        check_name(path, key, name, 'parameter name')
        kind = details.get('type') if isinstance(details, dict) else None
        if kind not in PLACEHOLDER_TYPES:
            raise CatalogueError(path, key, f'the parameter "{name}" needs the type "int" or "String"')
        parameters.append((name, kind))
    return parameters


def check_message(path, message, nodes):
    types = dict(message.parameters)
    used = set()
    for node in walk(nodes):
        if isinstance(node, (Argument, Plural, Select)):
            if node.name not in types:
                raise CatalogueError(path, message.key, f'"{node.name}" is not a declared parameter')
            used.add(node.name)
        if isinstance(node, Plural):
            if types[node.name] != 'int':
                raise CatalogueError(path, message.key, f'the plural parameter "{node.name}" must have the type int')
            roles = [plural_role(selector, form, node.name) for selector, form in node.forms.items()]
            if len(roles) != len(set(roles)):
                raise CatalogueError(path, message.key, 'two plural forms serve the same counts')
        if isinstance(node, Select):
            if types[node.name] != 'String':
                raise CatalogueError(path, message.key, f'the select parameter "{node.name}" must have the type String')
            bad = [case for case in node.cases if not SELECT_KEY.match(case)]
            if bad:
                raise CatalogueError(path, message.key, f'"{bad[0]}" cannot be a select case')
    missing = [name for name, _ in message.parameters if name not in used]
    if missing:
        raise CatalogueError(path, message.key, f'the parameter "{missing[0]}" is never shown')
    if not any(isinstance(node, (Argument, Plural, Select)) or node.value for node in nodes):
        raise CatalogueError(path, message.key, 'the text is empty')


def load_catalogue(paths):
    by_language = {language_of(path): path for path in paths}
    if 'en' not in by_language:
        raise CatalogueError(Path('messages_en.json'), None, 'the English template is missing')
    documents = {language: load_json(path) for language, path in by_language.items()}
    template_path = by_language['en']
    template = documents['en']
    messages = []
    for key in template:
        if key.startswith('@'):
            if key != '@@locale' and key[1:] not in template:
                raise CatalogueError(template_path, key, 'metadata for a message that does not exist')
            continue
        check_name(template_path, key, key, 'message key')
        if key in TAKEN_MEMBERS:
            raise CatalogueError(template_path, key, 'the name is taken by a member of the generated classes')
        messages.append(Message(key, declared_parameters(template_path, key, template.get('@' + key, {}))))
    keys = {message.key for message in messages}
    for language, document in sorted(documents.items()):
        path = by_language[language]
        if document.get('@@locale') != language:
            raise CatalogueError(path, '@@locale', f'must be "{language}"')
        for key in document:
            if not key.startswith('@') and key not in keys:
                raise CatalogueError(path, key, 'is not in the English template')
            if key.startswith('@') and key != '@@locale' and language != 'en':
                raise CatalogueError(path, key, 'parameters are declared in the English template only')
        for message in messages:
            text = document.get(message.key)
            if not isinstance(text, str):
                raise CatalogueError(path, message.key, 'the text is missing')
            try:
                nodes = MessageParser(text).parse()
                check_message(path, message, nodes)
            except ValueError as error:
                raise CatalogueError(path, message.key, str(error)) from error
            message.texts[language] = nodes
    return sorted(documents), messages


# C++ output.

HEADER_NOTE = '// Generated by app/l10n/generate_catalogue.py from app/l10n/messages_*.json. Do not edit.\n'


def class_name(language):
    return 'AppLocalizations' + language.capitalize()


def cpp_literal(value):
    escaped = []
    for char in value:
        if char in '\\"':
            escaped.append('\\' + char)
        elif char == '\n':
            escaped.append('\\n')
        elif ord(char) < 0x20 or 0x7f <= ord(char) < 0xa0:
            escaped.append(f'\\u{ord(char):04x}')
        else:
            escaped.append(char)
    return 'u"' + ''.join(escaped) + '"'


def cpp_string(value):
    return cpp_literal(value) + '_s'


def signature(message):
    return ', '.join(f'int {name}' if kind == 'int' else f'const QString &{name}' for name, kind in message.parameters)


def call_arguments(message):
    return ', '.join(name for name, _ in message.parameters)


class MethodBody:
    """The statements of one message function: a single return where the message holds no choice, else one
    branch per form that returns, or, with several choices, a text built up piece by piece. Pieces are
    joined by one call to l10n::join, with literals, texts and counts as they are, rather than by
    QStringBuilder: its templates and the temporary strings of the counts cost far more to compile in
    hundreds of functions than they save at run time."""

    def __init__(self, types):
        self.types = types
        self.lines = []

    def piece(self, node, alone):
        if isinstance(node, Text):
            return cpp_string(node.value) if alone else cpp_literal(node.value) + '_piece'
        if self.types[node.name] == 'int':
            # A count joins as it is and is written by l10n::join, so no temporary string is made for it.
            return f'QString::number({node.name})' if alone else node.name
        return node.name

    def concatenation(self, nodes):
        merged = []
        for node in nodes:
            if isinstance(node, Text) and merged and isinstance(merged[-1], Text):
                merged[-1] = Text(merged[-1].value + node.value)
            elif not (isinstance(node, Text) and not node.value):
                merged.append(node)
        if not merged:
            return 'QString()'
        if len(merged) == 1 and isinstance(merged[0], Argument) and self.types[merged[0].name] == 'String':
            return merged[0].name
        if len(merged) == 1:
            return self.piece(merged[0], alone=True)
        return 'l10n::join({' + ', '.join(self.piece(node, alone=False) for node in merged) + '})'

    def emit(self, indent, line):
        self.lines.append('    ' * indent + line)

    def build(self, nodes):
        choices = [index for index, node in enumerate(nodes) if isinstance(node, (Plural, Select))]
        nested = any(isinstance(inner, (Plural, Select)) for index in choices for inner in walk(self.branches(nodes[index])))
        if not choices:
            self.emit(1, f'return {self.concatenation(nodes)};')
        elif len(choices) == 1 and not nested:
            index = choices[0]
            before, after = nodes[:index], nodes[index + 1:]
            self.choice(1, nodes[index], lambda indent, form: self.emit(indent, f'return {self.concatenation(before + form + after)};'))
        else:
            first = choices[0]
            self.emit(1, f'QString result = {self.concatenation(nodes[:first])};' if first else 'QString result;')
            self.append(1, nodes[first:])
            self.emit(1, 'return result;')
        return '\n'.join(self.lines)

    @staticmethod
    def branches(node):
        forms = node.forms if isinstance(node, Plural) else node.cases
        return [inner for form in forms.values() for inner in form]

    def append(self, indent, nodes):
        run = []
        for node in nodes + [None]:
            if isinstance(node, (Plural, Select)) or node is None:
                if run:
                    self.emit(indent, f'result += {self.concatenation(run)};')
                    run = []
                if node is not None:
                    self.choice(indent, node, lambda level, form: self.append(level, form), appends=True)
            else:
                run.append(node)

    def choice(self, indent, node, branch, appends=False):
        if isinstance(node, Plural):
            self.plural(indent, node, branch, appends)
        else:
            self.select(indent, node, branch)

    def plural(self, indent, node, branch, appends):
        roles = {plural_role(selector, form, node.name): form for selector, form in node.forms.items()}
        flags = {'ExactZero': 'exactZero', 'ExactOne': 'exactOne', 'One': 'one', 'Two': 'two', 'Few': 'few', 'Many': 'many'}
        given = ', '.join(f'.{flags[role]} = true' for role in flags if role in roles)
        self.emit(indent, f'switch (rules.select({node.name}, {{{given}}})) {{')
        for role in [role for role in flags if role in roles] + ['Other']:
            self.emit(indent, 'default:' if role == 'Other' else f'case l10n::PluralForm::{role}:')
            branch(indent + 1, roles[role])
            if appends:
                self.emit(indent + 1, 'break;')
        self.emit(indent, '}')

    def select(self, indent, node, branch):
        cases = [case for case in node.cases if case != 'other']
        # The case is chosen by the whole text first, then by its part after the last "." (see selectCase).
        chosen = f'l10n::selectCase({node.name}, {{{", ".join(cpp_literal(case) for case in cases)}}})'
        for position, case in enumerate(cases):
            self.emit(indent, f'{"if" if position == 0 else "} else if"} ({chosen} == {cpp_string(case)}) {{')
            branch(indent + 1, node.cases[case])
        if cases:
            self.emit(indent, '} else {')
            branch(indent + 1, node.cases['other'])
            self.emit(indent, '}')
        else:
            branch(indent, node.cases['other'])


def plain_messages(messages):
    return [message for message in messages if not message.parameters]


def parameter_messages(messages):
    return [message for message in messages if message.parameters]


def catalogue_header(languages, messages):
    out = [HEADER_NOTE, '#pragma once\n\n#include "app/l10n/pluralrules.h"\n\n#include <QString>\n#include <QStringView>\n\n'
           '#include <array>\n#include <memory>\n\nnamespace bw {\n\nclass LocalizedTextsBase;\n\n'
           'namespace l10n {\nstruct CatalogueData;\n} // namespace l10n\n\n'
           '// The message catalogue of one language: one getter per plain text and one method per message with\n'
           '// parameters, the same members with the same parameters in every language. Instances are immutable.\n'
           '// The members are defined once for all languages: a plain text is read from its language\'s table, a\n'
           '// message with parameters calls its language\'s function.\n'
           'class AppLocalizations\n{\npublic:\n    virtual ~AppLocalizations();\n'
           '    Q_DISABLE_COPY_MOVE(AppLocalizations)\n\n'
           '    // The name by which the plural rules of the language are chosen, such as "de".\n'
           '    [[nodiscard]] const QString &localeName() const\n    {\n        return m_localeName;\n    }\n\n'
           '    // Plain texts.\n']
    out += [f'    [[nodiscard]] QString {message.key}() const {{ return m_texts[{index}]; }}\n'
            for index, message in enumerate(plain_messages(messages))]
    out.append('\n    // Messages with parameters: counts print as plain digits, texts are inserted unchanged.\n')
    out += [f'    [[nodiscard]] QString {message.key}({signature(message)}) const;\n' for message in parameter_messages(messages)]
    out.append(f'\n    // How many plain texts there are, the length of a table of them.\n    static constexpr int plainTextCount = {len(plain_messages(messages))};\n')
    out.append('\nprotected:\n    AppLocalizations(QString localeName, const l10n::CatalogueData &data);\n'
               '    // The messages of the language\'s catalogue over another table of plain texts, one per key in the order\n'
               '    // of the keys (plainTextCount), which must outlive it; as a test makes a catalogue whose texts differ.\n'
               '    AppLocalizations(const AppLocalizations &language, const QString *texts);\n\n'
               '    // A catalogue\'s table of plain texts, in the order of the keys (plainTextCount of them).\n'
               '    [[nodiscard]] static const QString *plainTexts(const AppLocalizations &language)\n    {\n        return language.m_texts;\n    }\n\n'
               '    [[nodiscard]] const l10n::PluralRules &pluralRules() const\n    {\n        return m_pluralRules;\n    }\n\n'
               'private:\n    // The QML face reads the plain texts by their position in the table.\n    friend class LocalizedTextsBase;\n\n'
               '    QString m_localeName;\n    l10n::PluralRules m_pluralRules;\n    const l10n::CatalogueData *m_data;\n'
               '    // The plain texts of the language in the order of the keys, strings over its static table.\n'
               '    const QString *m_texts;\n};\n')
    for language in languages:
        name = class_name(language)
        out.append(f'\n// The catalogue in the language "{language}".\nclass {name} final : public AppLocalizations\n{{\npublic:\n'
                   f'    {name}();\n    explicit {name}(QString localeName);\n    ~{name}() override;\n}};\n')
    codes = ', '.join(f'u"{language}"' for language in languages)
    out.append(f'\nnamespace l10n {{\n\n// The languages that have message files, by their codes in alphabetical order.\n'
               f'inline constexpr std::array<QStringView, {len(languages)}> builtLanguages = {{{codes}}};\n\n'
               '// A new catalogue of a built language, with its code as the locale name; null for any other code.\n'
               '[[nodiscard]] std::unique_ptr<AppLocalizations> createCatalogue(QStringView languageCode);\n\n'
               '} // namespace l10n\n\n} // namespace bw\n')
    return ''.join(out)


def function_signature(message, uses_rules):
    rules = 'const l10n::PluralRules &rules' if uses_rules else 'const l10n::PluralRules & /*rules*/'
    return f'{rules}, {signature(message)}'


def data_header(messages):
    """What the catalogue's shared members and each language's source agree on: the function of every
    message with parameters, and where a language keeps its plain texts."""
    out = [HEADER_NOTE, '#pragma once\n\n#include "app/l10n/generated/catalogue.h"\n\n#include <QtGlobal>\n\n#include <initializer_list>\n\n'
           'namespace bw::l10n {\n\n'
           '// One language\'s messages with parameters, each a function of the language\'s plural rules and the\n'
           '// message\'s parameters.\n'
           'struct MessageFunctions\n{\n']
    out += [f'    QString (*{message.key})(const l10n::PluralRules &, {signature(message)});\n' for message in parameter_messages(messages)]
    out.append('};\n\n'
               '// One language\'s catalogue: its plain texts, each ended by a null, one after the other in the order of\n'
               '// the keys, the index of each text\'s first character (and one past the last text), and its messages\n'
               '// with parameters.\n'
               'struct CatalogueData\n{\n    const char16_t *texts;\n    const quint32 *offsets;\n'
               '    const MessageFunctions *functions;\n'
               '    // The plain texts as strings over the table, one per key, made once for the language.\n'
               '    const QString *(*strings)();\n};\n\n'
               '// The plain texts of a table as strings that point into it, never freed: the catalogues of a\n'
               '// language share them until the program ends.\n'
               '[[nodiscard]] const QString *makeStrings(const char16_t *texts, const quint32 *offsets, int count);\n\n'
               '// A piece of a message: a literal, a text, or a count written as plain digits.\n'
               'class MessagePiece\n{\npublic:\n'
               '    constexpr MessagePiece(QStringView literal)\n        : m_text(literal)\n    {\n    }\n'
               '    MessagePiece(const QString &text)\n        : m_text(text)\n    {\n    }\n'
               '    constexpr MessagePiece(int count)\n        : m_count(count)\n        , m_isCount(true)\n    {\n    }\n\n'
               '    [[nodiscard]] QStringView text() const\n    {\n        return m_text;\n    }\n'
               '    [[nodiscard]] int count() const\n    {\n        return m_count;\n    }\n'
               '    [[nodiscard]] bool isCount() const\n    {\n        return m_isCount;\n    }\n\n'
               'private:\n    QStringView m_text;\n    int m_count = 0;\n    bool m_isCount = false;\n};\n\n'
               '// A literal piece, u"..."_piece: one function for every length, where a constructor from an array would\n'
               '// be a template instantiated for each length.\n'
               'constexpr MessagePiece operator""_piece(const char16_t *text, size_t size)\n{\n'
               '    return MessagePiece(QStringView(text, qsizetype(size)));\n}\n\n'
               '// The pieces of a message one after the other.\n'
               '[[nodiscard]] QString join(std::initializer_list<MessagePiece> pieces);\n\n'
               '} // namespace bw::l10n\n')
    return ''.join(out)


def shared_source(languages, messages):
    out = [HEADER_NOTE, '#include "app/l10n/generated/catalogue.h"\n\n#include "app/l10n/generated/cataloguedata.h"\n\n'
           '#include <utility>\n\nnamespace bw {\n\n'
           'AppLocalizations::AppLocalizations(QString localeName, const l10n::CatalogueData &data)\n'
           '    : m_localeName(std::move(localeName))\n    , m_pluralRules(m_localeName)\n    , m_data(&data)\n'
           '    , m_texts(data.strings())\n{\n}\n\n'
           'AppLocalizations::AppLocalizations(const AppLocalizations &language, const QString *texts)\n'
           '    : m_localeName(language.m_localeName)\n    , m_pluralRules(m_localeName)\n    , m_data(language.m_data)\n'
           '    , m_texts(texts)\n{\n}\n\n'
           'AppLocalizations::~AppLocalizations() = default;\n\n'
           'namespace l10n {\n\n'
           'const QString *makeStrings(const char16_t *texts, const quint32 *offsets, int count)\n{\n'
           '    auto *strings = new QString[size_t(count)];\n'
           '    for (int index = 0; index < count; ++index) {\n'
           '        // Served without a copy: the table is static and each text is ended by a null, as a literal is.\n'
           '        strings[index] = QString::fromRawData(reinterpret_cast<const QChar *>(texts + offsets[index]), qsizetype(offsets[index + 1] - offsets[index] - 1));\n'
           '    }\n    return strings;\n}\n\n'
           'QString join(std::initializer_list<MessagePiece> pieces)\n{\n'
           '    // A count takes at most 11 characters (\"-2147483648\").\n'
           '    qsizetype size = 0;\n    for (const MessagePiece &piece : pieces) {\n'
           '        size += piece.isCount() ? 11 : piece.text().size();\n    }\n'
           '    QString text;\n    text.reserve(size);\n    for (const MessagePiece &piece : pieces) {\n'
           '        if (piece.isCount()) {\n            text.append(QString::number(piece.count()));\n'
           '        } else {\n            text.append(piece.text());\n        }\n    }\n'
           '    return text;\n}\n\n} // namespace l10n\n']
    for message in parameter_messages(messages):
        out.append(f'\nQString AppLocalizations::{message.key}({signature(message)}) const\n{{\n'
                   f'    return m_data->functions->{message.key}(m_pluralRules, {call_arguments(message)});\n}}\n')
    out.append('\nnamespace l10n {\n\nstd::unique_ptr<AppLocalizations> createCatalogue(QStringView languageCode)\n{\n')
    for each in languages:
        out.append(f'    if (languageCode == u"{each}") {{\n        return std::make_unique<{class_name(each)}>();\n    }}\n')
    out.append('    return nullptr;\n}\n\n} // namespace l10n\n\n} // namespace bw\n')
    return ''.join(out)


def utf16_length(value):
    return len(value.encode('utf-16-le')) // 2


def catalogue_source(language, messages):
    name = class_name(language)
    plain = plain_messages(messages)
    out = [HEADER_NOTE, '#include "app/l10n/generated/catalogue.h"\n\n#include "app/l10n/generated/cataloguedata.h"\n\n'
           '#include <utility>\n\nusing namespace Qt::StringLiterals;\n\n'
           f'namespace bw {{\n\nnamespace l10n::{language}::messages {{\nnamespace {{\n']
    for message in parameter_messages(messages):
        nodes = message.texts[language]
        uses_rules = any(isinstance(node, Plural) for node in walk(nodes))
        body = MethodBody(dict(message.parameters)).build(nodes)
        out.append(f'\nQString {message.key}({function_signature(message, uses_rules)})\n{{\n{body}\n}}\n')
    out.append(f'\n}} // namespace\n}} // namespace l10n::{language}::messages\n\nnamespace l10n::{language} {{\nnamespace {{\n\n')
    offsets = [0]
    out.append('// The plain texts in the order of the keys, each ended by a null.\nconstexpr char16_t texts[] =')
    if not plain:
        out.append(' u""')
    for message in plain:
        value = literal_text(message.texts[language])
        offsets.append(offsets[-1] + utf16_length(value) + 1)
        out.append(f'\n    {cpp_string(value)[:-3]}\\0"')
    out.append(';\n\n')
    rows = [', '.join(str(offset) for offset in offsets[row:row + 16]) for row in range(0, len(offsets), 16)]
    out.append('constexpr quint32 offsets[] = {\n    ' + ',\n    '.join(rows) + '\n};\n'
               f'static_assert(sizeof(texts) / sizeof(char16_t) == {offsets[-1]} + 1);\n\n')
    out.append('constexpr MessageFunctions functions = {')
    out.append(','.join(f'\n    .{message.key} = &messages::{message.key}' for message in parameter_messages(messages)))
    out.append('\n};\n\n'
               'const QString *strings()\n{\n'
               f'    static const QString *const all = makeStrings(texts, offsets, {len(plain)});\n'
               '    return all;\n}\n\n'
               'constexpr CatalogueData data = { texts, offsets, &functions, &strings };\n\n'
               f'}} // namespace\n}} // namespace l10n::{language}\n\n'
               f'{name}::{name}()\n    : {name}(u"{language}"_s)\n{{\n}}\n\n'
               f'{name}::{name}(QString localeName)\n    : AppLocalizations(std::move(localeName), l10n::{language}::data)\n{{\n}}\n\n'
               f'{name}::~{name}() = default;\n\n}} // namespace bw\n')
    return ''.join(out)


# The QML face is two classes, each with its meta-object in a translation unit of its own: the messages
# with parameters as invokables of LocalizedTextsBase, the plain texts as properties of LocalizedTexts.
# One meta-object with both cost the compiler more than the two together, and neither unit reads the
# other's long header.


def texts_base_header(messages):
    out = [HEADER_NOTE, '#pragma once\n\n#include <QObject>\n#include <QString>\n\nnamespace bw {\n\nclass AppLocalizations;\n\n'
           '// The messages with parameters of LocalizedTexts as invokables, and what all of its texts are read\n'
           '// through.\n'
           'class LocalizedTextsBase : public QObject\n{\n    Q_OBJECT\n\npublic:\n']
    out += [f'    Q_INVOKABLE QString {message.key}({signature(message)}) const;\n' for message in parameter_messages(messages)]
    out.append('\nsignals:\n    void languageChanged();\n\nprotected:\n    explicit LocalizedTextsBase(QObject *parent);\n\n'
               '    [[nodiscard]] virtual const AppLocalizations &catalogue() const = 0;\n\n'
               '    [[nodiscard]] const QString &text(int index) const;\n};\n\n} // namespace bw\n')
    return ''.join(out)


def texts_header(messages):
    out = [HEADER_NOTE, '#pragma once\n\n#include "app/l10n/generated/localizedtextsbase.h"\n\n#include <QObject>\n#include <QString>\n\n'
           'namespace bw {\n\n'
           '// The current catalogue for QML: a property per plain text and an invokable per message with parameters\n'
           '// (from LocalizedTextsBase), each read from catalogue(). A subclass that changes the catalogue emits\n'
           '// languageChanged(), which refreshes every binding to these texts. The base is named with its namespace\n'
           '// because Qt 6.4\'s type registrar finds a base class by the name written here only.\n'
           'class LocalizedTexts : public bw::LocalizedTextsBase\n{\n    Q_OBJECT\n']
    out += [f'    Q_PROPERTY(QString {message.key} READ {message.key} NOTIFY languageChanged FINAL)\n' for message in plain_messages(messages)]
    out.append('\npublic:\n    // Each getter is one call with the text\'s index and returns a reference, so that each case of the\n'
               '    // meta-object\'s property switch is two calls without a temporary string: a switch of thousands of\n'
               '    // temporaries is what made the compiler slow.\n')
    for index, message in enumerate(plain_messages(messages)):
        out.append(f'    [[nodiscard]] const QString &{message.key}() const {{ return text({index}); }}\n')
    out.append('\nprotected:\n    explicit LocalizedTexts(QObject *parent = nullptr);\n};\n\n} // namespace bw\n')
    return ''.join(out)


def texts_base_source(messages):
    out = [HEADER_NOTE, '#include "app/l10n/generated/localizedtextsbase.h"\n\n#include "app/l10n/generated/catalogue.h"\n\n'
           'namespace bw {\n\nLocalizedTextsBase::LocalizedTextsBase(QObject *parent)\n    : QObject(parent)\n{\n}\n\n'
           'const QString &LocalizedTextsBase::text(int index) const\n{\n    return catalogue().m_texts[index];\n}\n']
    for message in parameter_messages(messages):
        out.append(f'\nQString LocalizedTextsBase::{message.key}({signature(message)}) const\n{{\n'
                   f'    return catalogue().{message.key}({call_arguments(message)});\n}}\n')
    out.append('\n} // namespace bw\n\n'
               '// The meta-object is compiled here rather than with the other one, so each has a unit of its own.\n'
               '#include "moc_localizedtextsbase.cpp"\n')
    return ''.join(out)


def texts_source():
    return (HEADER_NOTE + '#include "app/l10n/generated/localizedtexts.h"\n\n'
            'namespace bw {\n\nLocalizedTexts::LocalizedTexts(QObject *parent)\n    : LocalizedTextsBase(parent)\n{\n}\n\n'
            '} // namespace bw\n\n'
            '// The meta-object is compiled here rather than with the other one, so each has a unit of its own.\n'
            '#include "moc_localizedtexts.cpp"\n')


def write_if_changed(path, content):
    # An unchanged file keeps its time stamp, so a change to one message rebuilds only what it touches.
    if path.exists() and path.read_text(encoding='utf-8') == content:
        return
    path.write_text(content, encoding='utf-8')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--output', required=True, type=Path, help='folder that receives the generated files')
    parser.add_argument('files', nargs='+', type=Path, help='the messages_<code>.json files')
    arguments = parser.parse_args()
    try:
        languages, messages = load_catalogue(arguments.files)
    except CatalogueError as error:
        print(f'generate_catalogue: {error}', file=sys.stderr)
        return 1
    arguments.output.mkdir(parents=True, exist_ok=True)
    write_if_changed(arguments.output / 'catalogue.h', catalogue_header(languages, messages))
    write_if_changed(arguments.output / 'cataloguedata.h', data_header(messages))
    write_if_changed(arguments.output / 'catalogue.cpp', shared_source(languages, messages))
    for language in languages:
        write_if_changed(arguments.output / f'catalogue_{language}.cpp', catalogue_source(language, messages))
    write_if_changed(arguments.output / 'localizedtextsbase.h', texts_base_header(messages))
    write_if_changed(arguments.output / 'localizedtextsbase.cpp', texts_base_source(messages))
    write_if_changed(arguments.output / 'localizedtexts.h', texts_header(messages))
    write_if_changed(arguments.output / 'localizedtexts.cpp', texts_source())
    return 0


if __name__ == '__main__':
    sys.exit(main())
