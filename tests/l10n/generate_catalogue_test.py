"""The checks of the message catalogue generator: each fault in a message file stops the build with a
line naming the file and the key, and the message syntax reads as ICU reads it."""

import importlib.util
import json
import sys
import tempfile
import unittest
from pathlib import Path


def load_generator(path):
    # The generator lives in the source tree, which must stay free of bytecode caches.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location('generate_catalogue', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


generator = load_generator(sys.argv.pop(1))

TEMPLATE = {
    '@@locale': 'en',
    'greeting': 'Hello {name}',
    '@greeting': {'placeholders': {'name': {'type': 'String'}}},
    'itemCount': '{count, plural, one{1 item} other{{count} items}}',
    '@itemCount': {'placeholders': {'count': {'type': 'int'}}},
    'title': 'Recipes',
}
GERMAN = {
    '@@locale': 'de',
    'greeting': 'Hallo {name}',
    'itemCount': '{count, plural, one{1 Artikel} other{{count} Artikel}}',
    'title': 'Rezepte',
}


class GeneratorTest(unittest.TestCase):
    def load(self, english, german):
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for language, document in (('en', english), ('de', german)):
                path = Path(folder) / f'messages_{language}.json'
                path.write_text(document if isinstance(document, str) else json.dumps(document), encoding='utf-8')
                paths.append(path)
            return generator.load_catalogue(paths)

    def test_accepts_consistent_files(self):
        languages, messages = self.load(TEMPLATE, GERMAN)
        self.assertEqual(languages, ['de', 'en'])
        self.assertEqual([message.key for message in messages], ['greeting', 'itemCount', 'title'])
        self.assertEqual(messages[0].parameters, [('name', 'String')])

    def test_names_the_file_and_key_of_each_fault(self):
        cases = [
            ('missing in a language', TEMPLATE, {k: v for k, v in GERMAN.items() if k != 'title'},
             'messages_de.json: title: the text is missing'),
            ('unknown key', TEMPLATE, {**GERMAN, 'extra': 'x'}, 'messages_de.json: extra: is not in the English template'),
            ('undeclared parameter', TEMPLATE, {**GERMAN, 'greeting': 'Hallo {who}'},
             'messages_de.json: greeting: "who" is not a declared parameter'),
            ('parameter left out', TEMPLATE, {**GERMAN, 'greeting': 'Hallo'},
             'messages_de.json: greeting: the parameter "name" is never shown'),
            ('plural without other', TEMPLATE, {**GERMAN, 'itemCount': '{count, plural, one{1 Artikel}}'},
             'messages_de.json: itemCount: the plural of "count" has no "other" form'),
            ('unclosed argument', TEMPLATE, {**GERMAN, 'greeting': 'Hallo {name'}, 'messages_de.json: greeting: "," expected'),
            ('unclosed form', TEMPLATE, {**GERMAN, 'itemCount': '{count, plural, other{{count} Artikel}'},
             'messages_de.json: itemCount: a "}" is missing'),
            ('stray brace', TEMPLATE, {**GERMAN, 'title': 'Rezepte}'}, 'messages_de.json: title: a "}" closes nothing'),
            ('plural of a text', {**TEMPLATE, 'greeting': '{name, plural, other{x}}'}, GERMAN,
             'messages_en.json: greeting: the plural parameter "name" must have the type int'),
            ('number format', TEMPLATE, {**GERMAN, 'itemCount': '{count, number} Artikel'},
             'messages_de.json: itemCount: "number" formatting is not supported'),
            ('unsupported selector', TEMPLATE, {**GERMAN, 'itemCount': '{count, plural, =2{zwei} other{{count}}}'},
             'messages_de.json: itemCount: the plural selector "=2" is not supported'),
            ('two forms for exactly 1', TEMPLATE, {**GERMAN, 'itemCount': '{count, plural, =1{eins} one{1 Artikel} other{{count}}}'},
             'messages_de.json: itemCount: two plural forms serve the same counts'),
            ('empty text', TEMPLATE, {**GERMAN, 'title': ''}, 'messages_de.json: title: the text is empty'),
            ('wrong locale', TEMPLATE, {**GERMAN, '@@locale': 'fr'}, 'messages_de.json: @@locale: must be "de"'),
            ('keyword as key', {**TEMPLATE, 'delete': 'Delete'}, {**GERMAN, 'delete': 'Löschen'},
             'messages_en.json: delete: "delete" cannot be a message key'),
            ('parameter without type', {**TEMPLATE, '@greeting': {'placeholders': {'name': {}}}}, GERMAN,
             'messages_en.json: greeting: the parameter "name" needs the type "int" or "String"'),
            ('duplicate key', TEMPLATE, '{"@@locale": "de", "title": "A", "title": "B"}', 'messages_de.json: title: the key appears twice'),
            ('not JSON', TEMPLATE, '{"@@locale": "de",', 'messages_de.json: cannot be read'),
        ]
        for name, english, german, problem in cases:
            with self.subTest(name):
                with self.assertRaises(generator.CatalogueError) as raised:
                    self.load(english, german)
                self.assertIn(problem, str(raised.exception))

    def test_reads_apostrophes_and_number_signs_as_icu_does(self):
        cases = [
            ("don't", [generator.Text("don't")]),
            ("It''s", [generator.Text("It's")]),
            ("'{literal}' text", [generator.Text('{literal} text')]),
            ('#1 pick', [generator.Text('#1 pick')]),
            ('{n, plural, other{# left}}', [generator.Plural('n', {'other': [generator.Argument('n'), generator.Text(' left')]})]),
        ]
        for text, nodes in cases:
            with self.subTest(text):
                self.assertEqual(generator.MessageParser(text).parse(), nodes)

    def test_tells_which_counts_a_plural_form_serves(self):
        Text, Argument = generator.Text, generator.Argument
        cases = [
            ('zero', [Text('No items')], 'ExactZero'),
            ('=0', [Text('No items')], 'ExactZero'),
            ('=1', [Text('One item')], 'ExactOne'),
            ('one', [Text('1 item')], 'ExactOne'),
            ('one', [Argument('count'), Text(' item')], 'One'),
            ('one', [Text('autre étape')], 'One'),
            ('one', [Text('10 items')], 'One'),
            ('few', [Argument('count')], 'Few'),
            ('other', [Argument('count')], 'Other'),
        ]
        for selector, nodes, role in cases:
            with self.subTest(selector=selector, text=generator.literal_text(nodes)):
                self.assertEqual(generator.plural_role(selector, nodes, 'count'), role)


if __name__ == '__main__':
    unittest.main()
