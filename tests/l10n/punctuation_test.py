"""The punctuation of the Japanese and Korean message files, held to their approved rows.

Japanese ends and splits its sentences with the full-width 。、！？, so an ASCII full stop, comma, question
or exclamation mark straight after Japanese text is a slip, unless an approved row writes it so (the
ASCII commas of an example that the pantry's quick entry splits, a list set off by commas) or it begins a
file extension (".cook") or an ellipsis ("同期中..."). Korean writes the ASCII forms only: no text holds
the full-width ones, approved or not."""

import importlib.util
import json
import re
import sys
import unittest


def load_converter(path):
    # The converter lives in the source tree, which must stay free of bytecode caches.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location('approved_rows', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


converter = load_converter(sys.argv.pop(1))
FOLDER = converter.HERE

# Kana, kanji, the CJK marks and the full-width forms.
JAPANESE = '[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]'
ASCII_AFTER_JAPANESE = re.compile(JAPANESE + r'[.,!?](?![.A-Za-z0-9])')
FULL_WIDTH = re.compile('[。、！？，．：；（）]')


def texts_and_approved(language):
    template = converter.load_template(FOLDER)
    document = json.loads((FOLDER / f'messages_{language}.json').read_text(encoding='utf-8'))
    approved = converter.approved_texts(language, template, translations=document)
    return {key: document[key] for key in converter.message_keys(template)}, approved


def japanese_faults(texts, approved):
    allowed = {match.group(0) for text in approved.values() for match in ASCII_AFTER_JAPANESE.finditer(text)}
    faults = []
    for key, text in texts.items():
        for match in ASCII_AFTER_JAPANESE.finditer(text):
            if key not in approved and match.group(0) not in allowed:
                faults.append(f'{key}: {match.group(0)!r} in {text!r}')
    return faults


def korean_faults(texts):
    return [f'{key}: {text!r}' for key, text in texts.items() if FULL_WIDTH.search(text)]


class LintTest(unittest.TestCase):
    def test_the_rules_find_what_they_should(self):
        approved = {'example': '卵, 牛乳, バター'}
        cases = [
            ('full-width', '保存しました。もう一度お試しください！', []),
            ('ASCII stop', '保存しました.', ["'た.'"]),
            ('ASCII question', '削除しますか?', ["'か?'"]),
            ('extension and ellipsis', '.cookファイルを読み込み中...', []),
            ('an approved comma', '卵, 牛乳', []),
        ]
        for name, text, found in cases:
            with self.subTest(name):
                faults = japanese_faults({'key': text}, approved)
                self.assertEqual([fault.split(' in ')[0].removeprefix('key: ') for fault in faults], found)
        self.assertEqual(korean_faults({'a': '저장했습니다.', 'b': '저장했습니다。'}), ["b: '저장했습니다。'"])


class MessageFilesTest(unittest.TestCase):
    def test_japanese_uses_full_width_sentence_marks(self):
        texts, approved = texts_and_approved('ja')
        self.assertIn('。', approved['deleteAccountWarning'])
        faults = japanese_faults(texts, approved)
        self.assertEqual(faults, [], '\n'.join(faults))

    def test_korean_uses_no_full_width_marks(self):
        texts, _ = texts_and_approved('ko')
        faults = korean_faults(texts)
        self.assertEqual(faults, [], '\n'.join(faults))


if __name__ == '__main__':
    unittest.main()
