"""The checks of the converter of approved rows: the row notation reads into the catalogue's ICU syntax,
and every language whose message file exists holds its approved rows byte for byte, in the layout and
key order that the converter writes."""

import importlib.util
import json
import sys
import tempfile
import unittest
from pathlib import Path


def load_converter(path):
    # The converter lives in the source tree, which must stay free of bytecode caches.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location('approved_rows', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


converter = load_converter(sys.argv.pop(1))
FOLDER = converter.HERE

TEMPLATE = {
    '@@locale': 'en',
    'itemCount': '{count, plural, zero{No items} one{1 item} other{{count} items}}',
    '@itemCount': {'placeholders': {'count': {'type': 'int'}}},
    'savedTo': 'Saved {count} to {name}',
    '@savedTo': {'placeholders': {'count': {'type': 'int'}, 'name': {'type': 'String'}}},
    'fileKind': '{kind, select, pdf{A PDF} other{A file}}',
    '@fileKind': {'placeholders': {'kind': {'type': 'String'}}},
    'title': 'Recipes',
    'copyMeThat': 'Log in to copymethat.com.',
}


class NotationTest(unittest.TestCase):
    def convert(self, line, language='it'):
        return converter.convert_row(language, converter.parse_row(line), TEMPLATE)

    def test_reads_every_piece(self):
        cases = [
            ('plural with zero', '- `itemCount` ({1} int): plural of {1} [zero: "Nessun articolo"; one: "1 articolo"; other: {1} " articoli"]',
             'it', '{count, plural, zero{Nessun articolo} one{1 articolo} other{{count} articoli}}'),
            # Portuguese puts 0 in the category one; its one forms serve exactly 1 alone.
            ('Portuguese one', '- `itemCount` ({1} int): plural of {1} [one: {1} " item"; other: {1} " itens"]',
             'pt', '{count, plural, =1{{count} item} other{{count} itens}}'),
            ('Polish forms', '- `itemCount` ({1} int): plural of {1} [one: "1 produkt"; few: {1} " produkty"; many: {1} " produktów"; other: {1} " produktu"]',
             'pl', '{count, plural, one{1 produkt} few{{count} produkty} many{{count} produktów} other{{count} produktu}}'),
            ('arguments by position', '- `savedTo` ({1} int, {2} String): {2} ": " {1} "/" 5', 'it', '{name}: {count}/5'),
            ('plural inside a text', '- `savedTo` ({1} int, {2} String): "In " {2} plural of {1} [one: " una"; other: " " {1}] "."',
             'it', 'In {name}{count, plural, one{ una} other{ {count}}}.'),
            ('select', '- `fileKind` ({1} String): select on {1} ["pdf": "Un PDF"; "other": "Un file"]', 'it',
             '{kind, select, pdf{Un PDF} other{Un file}}'),
            ('escapes and edge blanks', '- `title`: " «a»\\n\\"b\\" " — a note', 'it', ' «a»\n"b" '),
            ('apostrophe before an argument', '- `savedTo` ({1} int, {2} String): "dell\'" {2} " " {1}', 'it', "dell''{name} {count}"),
            ('apostrophe in a word', '- `title`: "L\'app"', 'it', "L'app"),
            ('braces and # as text', '- `itemCount` ({1} int): plural of {1} [one: "#1 {a}"; other: "#" {1}]', 'it',
             "{count, plural, one{'#'1 '{'a'}'} other{'#'{count}}}"),
            ('told words', '- `copyMeThat`: "Accedi a " ⟨the app\'s website⟩ "." — the address', 'it', 'Accedi a copymethat.com.'),
        ]
        for name, line, language, expected in cases:
            with self.subTest(name):
                text = self.convert(line, language)
                self.assertEqual(text, expected)
                converter.generator.MessageParser(text).parse()

    def test_reads_the_worded_notation(self):
        russian_one = '{count, plural, =1{1 рецепт} one{{count} рецепт} few{x} other{y}}'
        cases = [
            ('worded plural', '- `itemCount` (integer): plural on {1}: zero "Нет"; one {1} " рецепт"; few {1} " рецепта"; many {1} " рецептов"; other {1} " рецепта"',
             'ru', None, '{count, plural, =0{Нет} one{{count} рецепт} few{{count} рецепта} many{{count} рецептов} other{{count} рецепта}}'),
            # The other counts of the category one (21, 101) take the count, never the digit 1.
            ('exactly 1 with a borrowed one form', '- `itemCount` (integer): plural on {1}: exactly 1 "1 рецепт"; few {1} " рецепта"; other {1} " рецептов"',
             'ru', russian_one, '{count, plural, =1{1 рецепт} one{{count} рецепт} few{{count} рецепта} other{{count} рецептов}}'),
            # Without a category one, the form named one serves exactly 1.
            ('one of a language without the category', '- `itemCount` (integer): plural on {1}: one "1ステップ"; other {1} "ステップ"',
             'ja', None, '{count, plural, =1{1ステップ} other{{count}ステップ}}'),
            ('bracketed parts and kinds', '- `savedTo` (integer, value): [plural on {1}: other {1} "件"] " · " {2} "。"', 'ja', None,
             '{count, plural, other{{count}件}} · {name}。'),
            ('worded select', '- `fileKind` (text): select on {1}: "pdf" "PDF です"; other "ファイル"', 'ja', None,
             '{kind, select, pdf{PDF です} other{ファイル}}'),
        ]
        for name, line, language, translation, expected in cases:
            with self.subTest(name):
                text = converter.convert_row(language, converter.parse_row(line), TEMPLATE, translation)
                self.assertEqual(text, expected)
                converter.generator.MessageParser(text).parse()
        with self.assertRaises(converter.RowError) as raised:
            converter.convert_row('ru', converter.parse_row('- `itemCount` (integer): plural on {1}: exactly 1 "1"; other {1}'), TEMPLATE,
                                  '{count, plural, other{{count}}}')
        self.assertIn('needs a one form', str(raised.exception))
        self.assertEqual(converter.plural_one_forms("{a, plural, one{x '{'} other{y}} {b, plural, =1{q} other{{b}}}"), ["x '{'", None])

    def test_names_each_fault(self):
        cases = [
            ('unclosed literal', '- `title`: "Ricette', 'not closed'),
            ('unknown words', '- `title`: ⟨a colour⟩', 'no text for the words'),
            ('no other form', '- `itemCount` ({1} int): plural of {1} [one: "1"]', 'no "other" form'),
            ('argument past the template', '- `title` ({1} String): {1}', 'differ from the template'),
            ('stray text', '- `itemCount` ({1} int): {1} " x" junk', 'a piece expected'),
            ('unknown key', '- `nothing`: "x"', 'not in the English template'),
            ('worded form without a label', '- `itemCount` (integer): plural on {1}: several {1}', 'a plural form expected'),
            ('worded select ending elsewhere', '- `fileKind` (text): select on {1}: other "a"; "pdf" "b"', 'the last case is not other'),
            ('worded kind unlike the template', '- `itemCount` (text): {1}', 'differ from the template'),
        ]
        for name, line, problem in cases:
            with self.subTest(name):
                with self.assertRaises(converter.RowError) as raised:
                    self.convert(line)
                self.assertIn(problem, str(raised.exception))

    def test_portuguese_translations_serve_one_for_exactly_one(self):
        self.assertEqual(converter.exact_one('pt', '{n, plural, one{# receita} other{# receitas}}'),
                         '{n, plural, =1{# receita} other{# receitas}}')
        # The word "one" in a text is no selector.
        self.assertEqual(converter.exact_one('pt', 'one {n}'), 'one {n}')
        self.assertEqual(converter.exact_one('it', '{n, plural, one{#} other{#}}'), '{n, plural, one{#} other{#}}')

    def test_merge_fills_the_english_order_and_names_missing_keys(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / 'messages_en.json').write_text(json.dumps(TEMPLATE), encoding='utf-8')
            (root / 'approved').mkdir()
            (root / 'approved' / 'it.rows').write_text('- `title`: "Ricette" — a note\n', encoding='utf-8')
            texts, missing, unknown = converter.merge('it', {'copyMeThat': 'Accedi.', 'extra': 'x'}, root, root / 'approved')
            self.assertEqual(missing, ['itemCount', 'savedTo', 'fileKind'])
            self.assertEqual(unknown, ['extra'])
            self.assertEqual(texts, {'title': 'Ricette', 'copyMeThat': 'Accedi.'})


class MessageFilesTest(unittest.TestCase):
    def test_every_row_parses(self):
        for path in sorted((FOLDER / 'approved').glob('*.rows')):
            with self.subTest(path.stem):
                self.assertGreater(len(converter.read_rows(path.stem)), 150)

    def test_message_files_hold_their_approved_rows(self):
        template = converter.load_template(FOLDER)
        for path in sorted((FOLDER / 'approved').glob('*.rows')):
            language = path.stem
            messages = FOLDER / f'messages_{language}.json'
            if not messages.exists():
                continue
            with self.subTest(language):
                document = json.loads(messages.read_text(encoding='utf-8'))
                texts, missing, _ = converter.merge(language, document, FOLDER)
                self.assertEqual(missing, [])
                self.assertEqual(converter.message_file_text(language, texts, template), messages.read_text(encoding='utf-8'))
                self.assertEqual(converter.check([language], FOLDER), [])


if __name__ == '__main__':
    unittest.main()
