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

Writes, below the output folder: catalogue.h (the abstract AppLocalizations and one final class per
language), catalogue_<code>.cpp, and localizedtexts.h/.cpp (the catalogue as QObject properties).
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
# of the generated methods.
RESERVED = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return
co_yield decltype default delete do double dynamic_cast else enum explicit export extern false float for
friend goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned
using virtual void volatile wchar_t while xor xor_eq signals slots emit foreach result'''.split())
# Members of the generated classes and of QObject that a message key would hide.
TAKEN_MEMBERS = {'localeName', 'pluralRules', 'catalogue', 'language', 'languageChanged', 'setLanguage', 'objectName',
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


def cpp_string(value):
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
    return 'u"' + ''.join(escaped) + '"_s'


def signature(message):
    return ', '.join(f'int {name}' if kind == 'int' else f'const QString &{name}' for name, kind in message.parameters)


def call_arguments(message):
    return ', '.join(name for name, _ in message.parameters)


class MethodBody:
    """The statements of one message method: a single return where the message holds no choice, else one
    branch per form that returns, or, with several choices, a text built up piece by piece."""

    def __init__(self, types):
        self.types = types
        self.lines = []

    def piece(self, node):
        if isinstance(node, Text):
            return cpp_string(node.value)
        return f'QString::number({node.name})' if self.types[node.name] == 'int' else node.name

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
        return ' % '.join(self.piece(node) for node in merged)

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
        self.emit(indent, f'switch (pluralRules().select({node.name}, {{{given}}})) {{')
        for role in [role for role in flags if role in roles] + ['Other']:
            self.emit(indent, 'default:' if role == 'Other' else f'case l10n::PluralForm::{role}:')
            branch(indent + 1, roles[role])
            if appends:
                self.emit(indent + 1, 'break;')
        self.emit(indent, '}')

    def select(self, indent, node, branch):
        cases = [case for case in node.cases if case != 'other']
        for position, case in enumerate(cases):
            self.emit(indent, f'{"if" if position == 0 else "} else if"} ({node.name} == {cpp_string(case)}) {{')
            branch(indent + 1, node.cases[case])
        if cases:
            self.emit(indent, '} else {')
            branch(indent + 1, node.cases['other'])
            self.emit(indent, '}')
        else:
            branch(indent, node.cases['other'])


def catalogue_header(languages, messages):
    plain = [message for message in messages if not message.parameters]
    methods = [message for message in messages if message.parameters]
    out = [HEADER_NOTE, '#pragma once\n\n#include "app/l10n/pluralrules.h"\n\n#include <QString>\n#include <QStringView>\n\n'
           '#include <array>\n#include <memory>\n#include <utility>\n\nnamespace bw {\n\n'
           '// The message catalogue of one language: one getter per plain text and one method per message with\n'
           '// parameters, the same members with the same parameters in every language. Instances are immutable.\n'
           'class AppLocalizations\n{\npublic:\n    virtual ~AppLocalizations() = default;\n'
           '    Q_DISABLE_COPY_MOVE(AppLocalizations)\n\n'
           '    // The name by which the plural rules of the language are chosen, such as "de".\n'
           '    [[nodiscard]] const QString &localeName() const\n    {\n        return m_localeName;\n    }\n\n'
           '    // Plain texts.\n']
    out += [f'    [[nodiscard]] virtual QString {message.key}() const = 0;\n' for message in plain]
    out.append('\n    // Messages with parameters: counts print as plain digits, texts are inserted unchanged.\n')
    out += [f'    [[nodiscard]] virtual QString {message.key}({signature(message)}) const = 0;\n' for message in methods]
    out.append('\nprotected:\n    explicit AppLocalizations(QString localeName)\n        : m_localeName(std::move(localeName))\n'
               '        , m_pluralRules(m_localeName)\n    {\n    }\n\n'
               '    [[nodiscard]] const l10n::PluralRules &pluralRules() const\n    {\n        return m_pluralRules;\n    }\n\n'
               'private:\n    QString m_localeName;\n    l10n::PluralRules m_pluralRules;\n};\n')
    for language in languages:
        name = class_name(language)
        out.append(f'\n// The catalogue in the language "{language}".\nclass {name} final : public AppLocalizations\n{{\npublic:\n'
                   f'    {name}();\n    explicit {name}(QString localeName);\n\n')
        out += [f'    [[nodiscard]] QString {message.key}() const override;\n' for message in plain]
        out.append('\n')
        out += [f'    [[nodiscard]] QString {message.key}({signature(message)}) const override;\n' for message in methods]
        out.append('};\n')
    codes = ', '.join(f'u"{language}"' for language in languages)
    out.append(f'\nnamespace l10n {{\n\n// The languages that have message files, by their codes in alphabetical order.\n'
               f'inline constexpr std::array<QStringView, {len(languages)}> builtLanguages = {{{codes}}};\n\n'
               '// A new catalogue of a built language, with its code as the locale name; null for any other code.\n'
               '[[nodiscard]] std::unique_ptr<AppLocalizations> createCatalogue(QStringView languageCode);\n\n'
               '} // namespace l10n\n\n} // namespace bw\n')
    return ''.join(out)


def catalogue_source(language, languages, messages):
    name = class_name(language)
    out = [HEADER_NOTE, '#include "app/l10n/generated/catalogue.h"\n\n#include <QStringBuilder>\n\n'
           'using namespace Qt::StringLiterals;\n\nnamespace bw {\n\n',
           f'{name}::{name}()\n    : {name}(u"{language}"_s)\n{{\n}}\n\n'
           f'{name}::{name}(QString localeName)\n    : AppLocalizations(std::move(localeName))\n{{\n}}\n']
    for message in messages:
        nodes = message.texts[language]
        body = MethodBody(dict(message.parameters)).build(nodes)
        out.append(f'\nQString {name}::{message.key}({signature(message)}) const\n{{\n{body}\n}}\n')
    if language == languages[0]:
        out.append('\nnamespace l10n {\n\nstd::unique_ptr<AppLocalizations> createCatalogue(QStringView languageCode)\n{\n')
        for each in languages:
            out.append(f'    if (languageCode == u"{each}") {{\n        return std::make_unique<{class_name(each)}>();\n    }}\n')
        out.append('    return nullptr;\n}\n\n} // namespace l10n\n')
    out.append('\n} // namespace bw\n')
    return ''.join(out)


def texts_header(messages):
    plain = [message for message in messages if not message.parameters]
    methods = [message for message in messages if message.parameters]
    out = [HEADER_NOTE, '#pragma once\n\n#include <QObject>\n#include <QString>\n\nnamespace bw {\n\nclass AppLocalizations;\n\n'
           '// The current catalogue for QML: a property per plain text and an invokable per message with parameters,\n'
           '// each read from catalogue(). A subclass that changes the catalogue emits languageChanged(), which\n'
           '// refreshes every binding to these texts.\n'
           'class LocalizedTexts : public QObject\n{\n    Q_OBJECT\n']
    out += [f'    Q_PROPERTY(QString {message.key} READ {message.key} NOTIFY languageChanged FINAL)\n' for message in plain]
    out.append('\npublic:\n')
    out += [f'    [[nodiscard]] QString {message.key}() const;\n' for message in plain]
    out.append('\n')
    out += [f'    Q_INVOKABLE QString {message.key}({signature(message)}) const;\n' for message in methods]
    out.append('\nsignals:\n    void languageChanged();\n\nprotected:\n    explicit LocalizedTexts(QObject *parent = nullptr);\n\n'
               '    [[nodiscard]] virtual const AppLocalizations &catalogue() const = 0;\n};\n\n} // namespace bw\n')
    return ''.join(out)


def texts_source(messages):
    out = [HEADER_NOTE, '#include "app/l10n/generated/localizedtexts.h"\n\n#include "app/l10n/generated/catalogue.h"\n\n'
           'namespace bw {\n\nLocalizedTexts::LocalizedTexts(QObject *parent)\n    : QObject(parent)\n{\n}\n']
    for message in messages:
        out.append(f'\nQString LocalizedTexts::{message.key}({signature(message)}) const\n{{\n'
                   f'    return catalogue().{message.key}({call_arguments(message)});\n}}\n')
    out.append('\n} // namespace bw\n')
    return ''.join(out)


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
    for language in languages:
        write_if_changed(arguments.output / f'catalogue_{language}.cpp', catalogue_source(language, languages, messages))
    write_if_changed(arguments.output / 'localizedtexts.h', texts_header(messages))
    write_if_changed(arguments.output / 'localizedtexts.cpp', texts_source(messages))
    return 0


if __name__ == '__main__':
    sys.exit(main())
