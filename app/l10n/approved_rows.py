#!/usr/bin/env python3
"""Turns the approved rows of a language into its message file, and checks that they agree.

app/l10n/approved/<code>.rows holds the approved wordings of one language, one row a line, in the row
notation of the message tables:

    - `key` ({1} int, {2} String): pieces
    - `key`: pieces — what the text is for

A piece is a double-quoted literal (\\n a line break, \\" a double quote, edge blanks kept), {n} the n-th
argument, a bare integer written as its digits, plural of {n} [zero: …; one: …; few: …; many: …;
other: …], select on {n} ["case": …; …] or ⟨words⟩, a piece told in words. Arguments become the English
template's parameters by position.

Some languages' tables write the same in words, and their rows are kept that way:

    - `key` (integer, text, value): plural on {1}: zero …; exactly 1 …; one …; few …; many …; other …
    - `key` (integer, integer): [plural on {1}: other …] " · " [plural on {2}: other …]
    - `key` (text): select on {1}: "case" …; "case" …; other …

A plural part that is only a piece of a longer message stands in square brackets; "exactly 1" serves a
count of 1 alone. An integer is an int, a text a String, and a value either.

Plural forms become the catalogue's forms (see generate_catalogue.py): zero: serves exactly 0, one:
exactly 1 and the language's category one, as one{…} does. Portuguese is the exception: its category one
holds 0 as well, and a count of 0 is to read as a plural ("0 receitas", never "1 receita" or "0 receita"),
so its one: forms become =1{…} and 0 takes the zero form where a message gives one, else the other form.

Commands:
    check [code ...]          every approved row equals its text in messages_<code>.json
    merge code [file.json]    writes messages_<code>.json: the approved rows, and the other keys from the
                              given file of ICU messages, in the English file's order
    written code              the keys of messages_<code>.json that no approved row gives
"""

import argparse
import importlib.util
import json
import re
import sys
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent


def load_generator():
    # The source tree stays free of bytecode caches.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location('generate_catalogue', HERE / 'generate_catalogue.py')
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


generator = load_generator()

# What a piece told in words stands for.
TOLD = {
    "the app's website": 'copymethat.com',
    "the address of the product's download page: the product's web domain (a setting) with the path /get":
        'https://kestrane.app/get',
}

# Rows for messages that the catalogue does not have: no screen shows them, so they are not converted.
NOT_IN_CATALOGUE = {'nutritionOpenRecipe'}

# Languages whose plural forms for one serve a count of exactly 1 only: Portuguese (see above), and the
# languages without a category one, whose tables name the form for exactly 1 "one".
EXACT_ONE_LANGUAGES = {'pt', 'ja', 'ko', 'zh'}

# Languages whose category one holds more counts than 1 (21, 31, 101, …). A message whose form for 1 writes
# the digit or a word in place of the count gives those counts its own one form with the count, taken from
# the language's other translations, so that 21 never falls back to another form or shows "1".
ONE_BEYOND_ONE_LANGUAGES = {'ru'}

# The labels of the worded plural forms, as the catalogue's selectors.
WORDED_FORMS = (('exactly 1', '=1'), ('zero', '=0'), ('one', 'one'), ('two', 'two'), ('few', 'few'),
                ('many', 'many'), ('other', 'other'))
WORDED_KINDS = {'integer': 'int', 'text': 'String', 'value': 'value'}


class RowError(Exception):
    pass


@dataclass
class Literal:
    text: str


@dataclass
class Arg:
    position: int


@dataclass
class Plural:
    position: int
    forms: list  # (category, pieces)


@dataclass
class Select:
    position: int
    cases: list  # (case, pieces)


@dataclass
class Row:
    key: str
    types: list  # the argument types by position, empty for a plain text
    pieces: list


class PieceReader:
    """Reads the pieces of one row."""

    def __init__(self, text):
        self.text = text
        self.pos = 0

    def fail(self, problem):
        raise RowError(f'{problem} at character {self.pos + 1}: {self.text[self.pos:self.pos + 30]!r}')

    def peek(self):
        return self.text[self.pos] if self.pos < len(self.text) else ''

    def blanks(self):
        while self.peek() == ' ':
            self.pos += 1

    def take(self, word):
        self.blanks()
        if not self.text.startswith(word, self.pos):
            self.fail(f'"{word}" expected')
        self.pos += len(word)

    def pieces(self, closers):
        found = []
        while True:
            self.blanks()
            char = self.peek()
            if not char or char in closers or self.text.startswith('— ', self.pos):
                return found
            if char == '"':
                found.append(Literal(self.literal()))
            elif char == '{':
                found.append(Arg(self.argument()))
            elif char.isdigit():
                start = self.pos
                while self.peek().isdigit():
                    self.pos += 1
                found.append(Literal(self.text[start:self.pos]))
            elif char == '⟨':
                end = self.text.find('⟩', self.pos)
                if end < 0:
                    self.fail('"⟩" missing')
                words = self.text[self.pos + 1:end]
                if words not in TOLD:
                    self.fail(f'no text for the words "{words}"')
                found.append(Literal(TOLD[words]))
                self.pos = end + 1
            elif self.text.startswith('plural of ', self.pos):
                self.pos += len('plural of ')
                position = self.argument()
                found.append(Plural(position, self.choices(quoted=False)))
            elif self.text.startswith('[plural on ', self.pos):
                self.pos += len('[plural on ')
                position = self.argument()
                self.take(':')
                found.append(Plural(position, self.worded_forms()))
                self.take(']')
            elif self.text.startswith('plural on ', self.pos):
                self.pos += len('plural on ')
                position = self.argument()
                self.take(':')
                found.append(Plural(position, self.worded_forms()))
            elif self.text.startswith('select on ', self.pos):
                self.pos += len('select on ')
                position = self.argument()
                self.blanks()
                if self.peek() == ':':
                    self.pos += 1
                    found.append(Select(position, self.worded_cases()))
                else:
                    found.append(Select(position, self.choices(quoted=True)))
            else:
                self.fail('a piece expected')

    def literal(self):
        self.pos += 1
        out = []
        while True:
            char = self.peek()
            if not char:
                self.fail('the literal is not closed')
            self.pos += 1
            if char == '"':
                return ''.join(out)
            if char == '\\':
                escaped = self.peek()
                self.pos += 1
                if escaped == 'n':
                    out.append('\n')
                elif escaped in '"\\':
                    out.append(escaped)
                else:
                    self.fail('unknown escape')
            else:
                out.append(char)

    def argument(self):
        self.blanks()
        match = re.compile(r'\{(\d+)\}').match(self.text, self.pos)
        if not match:
            self.fail('an argument {n} expected')
        self.pos = match.end()
        return int(match.group(1))

    def worded_forms(self):
        """The forms of a plural written in words: a label, its pieces, and ";" before the next label."""
        found = []
        while True:
            self.blanks()
            label = next((pair for pair in WORDED_FORMS if self.text.startswith(pair[0] + ' ', self.pos)), None)
            if not label:
                self.fail('a plural form expected')
            self.pos += len(label[0])
            if any(label[1] == taken for taken, _ in found):
                self.fail(f'"{label[0]}" appears twice')
            found.append((label[1], self.pieces(closers=';]')))
            self.blanks()
            if self.peek() != ';':
                break
            self.pos += 1
        if not any(name == 'other' for name, _ in found):
            self.fail('no "other" form')
        return found

    def worded_cases(self):
        """The cases of a select written in words: a quoted case name or other, then its pieces."""
        found = []
        while True:
            self.blanks()
            if self.peek() == '"':
                name = self.literal()
            elif self.text.startswith('other ', self.pos):
                name = 'other'
                self.pos += len('other')
            else:
                self.fail('a case expected')
            if any(name == taken for taken, _ in found):
                self.fail(f'"{name}" appears twice')
            found.append((name, self.pieces(closers=';')))
            self.blanks()
            if self.peek() != ';':
                break
            self.pos += 1
        if not found or found[-1][0] != 'other':
            self.fail('the last case is not other')
        return found

    def choices(self, quoted):
        self.take('[')
        found = []
        while True:
            self.blanks()
            if quoted:
                if self.peek() != '"':
                    self.fail('a quoted case expected')
                name = self.literal()
            else:
                match = re.compile(r'(zero|one|two|few|many|other)').match(self.text, self.pos)
                if not match:
                    self.fail('a plural category expected')
                name = match.group(1)
                self.pos = match.end()
            self.take(':')
            if any(name == taken for taken, _ in found):
                self.fail(f'"{name}" appears twice')
            found.append((name, self.pieces(closers=';]')))
            self.blanks()
            if self.peek() == ';':
                self.pos += 1
            elif self.peek() == ']':
                self.pos += 1
                break
            else:
                self.fail('";" or "]" expected')
        if not any(name == 'other' for name, _ in found):
            self.fail('no "other" form')
        return found


ROW = re.compile(r'- `([a-z][A-Za-z0-9]*)`(?: \(((?:\{\d+\} (?:int|String|object)(?:, )?)+'
                 r'|(?:integer|text|value)(?:, (?:integer|text|value))*)\))?: (.*)\Z')


def parse_row(line):
    match = ROW.match(line)
    if not match:
        raise RowError(f'not a row: {line[:60]!r}')
    key, arguments, rest = match.groups()
    types = []
    if arguments and not arguments.startswith('{'):
        types = [WORDED_KINDS[kind] for kind in arguments.split(', ')]
    elif arguments:
        for position, declared in enumerate(arguments.split(', '), start=1):
            number, kind = declared.split(' ')
            if number != f'{{{position}}}':
                raise RowError(f'{key}: the arguments are not numbered from 1')
            types.append(kind)
    reader = PieceReader(rest)
    try:
        pieces = reader.pieces(closers='')
    except RowError as error:
        raise RowError(f'{key}: {error}') from error
    after = rest[reader.pos:]
    if after and not (not types and after.startswith('— ')):
        raise RowError(f'{key}: unexpected text {after[:30]!r}')
    if not pieces:
        raise RowError(f'{key}: no text')
    return Row(key, types, pieces)


def read_rows(language, folder=HERE / 'approved'):
    path = folder / f'{language}.rows'
    rows = []
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), start=1):
        try:
            rows.append(parse_row(line))
        except RowError as error:
            raise RowError(f'{path.name}:{number}: {error}') from error
    keys = [row.key for row in rows]
    twice = {key for key in keys if keys.count(key) > 1}
    if twice:
        raise RowError(f'{path.name}: rows given twice: {", ".join(sorted(twice))}')
    return rows


# ICU output.

def parameters_of(template, key):
    return [(name, details['type']) for name, details in template.get('@' + key, {}).get('placeholders', {}).items()]


class Writer:
    """Writes pieces in ICU message syntax. Literal text is escaped as the catalogue's parser reads it: an
    apostrophe is doubled where the next character would otherwise make it start quoted text (a brace, an
    apostrophe, or # inside a plural form), and braces, and # inside a plural form, are quoted."""

    def __init__(self, key, names, exact_one, one_forms=None):
        self.key = key
        self.names = names
        self.exact_one = exact_one
        # The one forms of the message's other translation, by plural in the order written, for the
        # languages whose category one holds more than 1 (None: no such language).
        self.one_forms = one_forms
        self.plurals = 0
        # The output as (is_literal, text, in_plural) runs, escaped once the whole message is known.
        self.runs = []

    def name(self, position):
        if not 1 <= position <= len(self.names):
            raise RowError(f'{self.key}: argument {{{position}}} has no parameter in the English template')
        return self.names[position - 1]

    def write(self, pieces, in_plural=False):
        for piece in pieces:
            if isinstance(piece, Literal):
                self.runs.append((True, piece.text, in_plural))
            elif isinstance(piece, Arg):
                self.runs.append((False, '{' + self.name(piece.position) + '}', in_plural))
            elif isinstance(piece, Plural):
                index = self.plurals
                self.plurals += 1
                self.runs.append((False, '{' + self.name(piece.position) + ', plural,', in_plural))
                names = [category for category, _ in piece.forms]
                for category, form in piece.forms:
                    selector = '=1' if category == 'one' and self.exact_one else category
                    self.runs.append((False, f' {selector}{{', True))
                    self.write(form, in_plural=True)
                    self.runs.append((False, '}', True))
                    if category == '=1' and 'one' not in names and self.one_forms is not None:
                        self.runs.append((False, ' one{' + self.borrowed_one(index) + '}', True))
                self.runs.append((False, '}', in_plural))
            else:
                self.runs.append((False, '{' + self.name(piece.position) + ', select,', in_plural))
                for case, form in piece.cases:
                    self.runs.append((False, f' {case}{{', False))
                    self.write(form)
                    self.runs.append((False, '}', False))
                self.runs.append((False, '}', in_plural))

    def borrowed_one(self, index):
        if index >= len(self.one_forms) or self.one_forms[index] is None:
            raise RowError(f'{self.key}: the form for exactly 1 needs a one form with the count, and the other '
                           f'translation has none for plural {index + 1}')
        return self.one_forms[index]

    def text(self):
        out = []
        for index, (is_literal, text, in_plural) in enumerate(self.runs):
            if not is_literal:
                out.append(text)
                continue
            following = next((run[1][:1] for run in self.runs[index + 1:] if run[1]), '')
            out.append(escape(text, following, in_plural))
        return ''.join(out)


def escape(text, following, in_plural):
    special = '{}#' if in_plural else '{}'
    out = []
    for index, char in enumerate(text):
        after = text[index + 1] if index + 1 < len(text) else following
        if char in special:
            out.append(f"'{char}'")
        elif char == "'" and (after == "'" or after in special):
            out.append("''")
        else:
            out.append(char)
    return ''.join(out)


def plural_positions(pieces):
    for piece in pieces:
        if isinstance(piece, Plural):
            yield piece.position
            for _, form in piece.forms:
                yield from plural_positions(form)
        elif isinstance(piece, Select):
            for _, form in piece.cases:
                yield from plural_positions(form)


def plural_one_forms(text):
    """The source of each plural's one form in an ICU text, by plural in the order they open (None where a
    plural has none). Reads the braces of the text as the catalogue's parser does, quoting included."""
    found = []
    stack = []  # what each open brace opened: ('plural', index), ('form', index, selector, start) or ('other',)
    pos = 0
    while pos < len(text):
        char = text[pos]
        if char == "'":
            if text[pos + 1:pos + 2] == "'":
                pos += 2
            elif text[pos + 1:pos + 2] in ('{', '}', '#') and text[pos + 1:pos + 2]:
                closing = text.find("'", pos + 1)
                pos = len(text) if closing < 0 else closing + 1
            else:
                pos += 1
            continue
        if char == '{':
            header = re.compile(r'\{\s*\w+\s*,\s*(plural|select)\s*,').match(text, pos)
            if header:
                if header.group(1) == 'plural':
                    found.append(None)
                    stack.append(('plural', len(found) - 1))
                else:
                    stack.append(('other',))
                pos = header.end()
                continue
            if stack and stack[-1][0] == 'plural':
                words = text[:pos].split()
                stack.append(('form', stack[-1][1], words[-1] if words else '', pos + 1))
            else:
                stack.append(('other',))
        elif char == '}' and stack:
            top = stack.pop()
            if top[0] == 'form' and top[2] == 'one':
                found[top[1]] = text[top[3]:pos]
        pos += 1
    return found


def convert_row(language, row, template, translation=None):
    if row.key not in template:
        raise RowError(f'{language}: {row.key}: not in the English template')
    parameters = parameters_of(template, row.key)
    declared = [kind for _, kind in parameters]
    expected = ['String' if kind == 'object' else kind for kind in row.types]
    expected = [have if kind == 'value' else kind for kind, have in zip(expected, declared)] + expected[len(declared):]
    if expected != declared:
        raise RowError(f'{language}: {row.key}: the arguments {row.types} differ from the template\'s {parameters}')
    one_forms = None
    if language in ONE_BEYOND_ONE_LANGUAGES:
        one_forms = plural_one_forms(translation) if isinstance(translation, str) else []
    writer = Writer(row.key, [name for name, _ in parameters], exact_one=language in EXACT_ONE_LANGUAGES,
                    one_forms=one_forms)
    writer.write(row.pieces)
    return writer.text()


def load_template(folder):
    with (folder / 'messages_en.json').open(encoding='utf-8') as file:
        return json.load(file)


def approved_texts(language, template, rows_folder=HERE / 'approved', translations=None):
    """The approved rows as ICU texts; a row that needs a form the rows do not give takes it from the
    language's other translations (see ONE_BEYOND_ONE_LANGUAGES)."""
    translations = translations or {}
    return {row.key: convert_row(language, row, template, translations.get(row.key))
            for row in read_rows(language, rows_folder) if row.key not in NOT_IN_CATALOGUE}


def message_keys(template):
    return [key for key in template if not key.startswith('@')]


def message_file_text(language, texts, template):
    """The message file in the layout of the others: the English file's key order, one key a line."""
    lines = [f'  "@@locale": {json.dumps(language)}']
    lines += [f'  {json.dumps(key)}: {json.dumps(texts[key], ensure_ascii=False)}' for key in message_keys(template)]
    return '{\n' + ',\n'.join(lines) + '\n}\n'


def one_selectors(text):
    """Where the plural forms named one begin in an ICU text, as the catalogue's parser reads it."""
    found = []

    class Reader(generator.MessageParser):
        def word(self, what):
            value = super().word(what)
            if what == 'a selector' and value == 'one':
                found.append(self.pos - len(value))
            return value

    Reader(text).parse()
    return found


def exact_one(language, text):
    """A Portuguese text with its one forms written =1, which serve 1 alone, not 0 as well."""
    if language not in EXACT_ONE_LANGUAGES:
        return text
    for start in reversed(one_selectors(text)):
        text = text[:start] + '=1' + text[start + len('one'):]
    return text


def merge(language, translations, folder, rows_folder=None):
    template = load_template(folder)
    approved = approved_texts(language, template, rows_folder or folder / 'approved', translations)
    texts = {}
    missing = []
    for key in message_keys(template):
        if key in approved:
            texts[key] = approved[key]
        elif isinstance(translations.get(key), str):
            texts[key] = exact_one(language, translations[key])
        else:
            missing.append(key)
    unknown = sorted(key for key in translations if not key.startswith('@') and key not in template)
    return texts, missing, unknown


def check(languages, folder, rows_folder=None):
    template = load_template(folder)
    faults = []
    for language in languages:
        path = folder / f'messages_{language}.json'
        with path.open(encoding='utf-8') as file:
            document = json.load(file)
        for key, text in approved_texts(language, template, rows_folder or folder / 'approved', document).items():
            if document.get(key) != text:
                faults.append(f'{path.name}: {key}: {document.get(key)!r} is not the approved {text!r}')
        for key in message_keys(template):
            if isinstance(document.get(key), str) and exact_one(language, document[key]) != document[key]:
                faults.append(f'{path.name}: {key}: a one form would serve 0 too; write =1')
        if path.read_text(encoding='utf-8') != message_file_text(language, document, template):
            faults.append(f'{path.name}: not in the layout and key order that merge writes')
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--folder', type=Path, default=HERE, help='the folder of the message files')
    commands = parser.add_subparsers(dest='command', required=True)
    checking = commands.add_parser('check')
    checking.add_argument('languages', nargs='*')
    merging = commands.add_parser('merge')
    merging.add_argument('language')
    merging.add_argument('translations', nargs='?', type=Path)
    written = commands.add_parser('written')
    written.add_argument('language')
    arguments = parser.parse_args()
    folder = arguments.folder
    try:
        if arguments.command == 'check':
            languages = arguments.languages or sorted(path.stem for path in (HERE / 'approved').glob('*.rows')
                                                      if (folder / f'messages_{path.stem}.json').exists())
            faults = check(languages, folder)
            for fault in faults:
                print(fault, file=sys.stderr)
            return 1 if faults else 0
        if arguments.command == 'merge':
            translations = {}
            path = folder / f'messages_{arguments.language}.json'
            if path.exists():
                translations = json.loads(path.read_text(encoding='utf-8'))
            if arguments.translations:
                translations.update(json.loads(arguments.translations.read_text(encoding='utf-8')))
            texts, missing, unknown = merge(arguments.language, translations, folder)
            for key in unknown:
                print(f'not in the English template, left out: {key}', file=sys.stderr)
            if missing:
                print(f'no text for {len(missing)} keys: {", ".join(missing)}', file=sys.stderr)
                return 1
            path.write_text(message_file_text(arguments.language, texts, load_template(folder)), encoding='utf-8')
            return 0
        template = load_template(folder)
        path = folder / f'messages_{arguments.language}.json'
        approved = approved_texts(arguments.language, template,
                                  translations=json.loads(path.read_text(encoding='utf-8')) if path.exists() else None)
        print('\n'.join(key for key in message_keys(template) if key not in approved))
        return 0
    except (RowError, OSError, ValueError) as error:
        print(f'approved_rows: {error}', file=sys.stderr)
        return 1


if __name__ == '__main__':
    sys.exit(main())
