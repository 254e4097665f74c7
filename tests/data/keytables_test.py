"""The checks of the key file reader: every authored value comes from the USDA foods by fdcId, and each
fault in a key file stops the build with the file, the line and what is wrong."""

import importlib.util
import json
import sys
import tempfile
import unittest
from pathlib import Path


def load_reader(path):
    # The reader lives in the source tree, which must stay free of bytecode caches.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location("keytables", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


TABLES_DIR = Path(sys.argv.pop(1))
ASSETS_DIR = Path(sys.argv.pop(1))
keytables = load_reader(TABLES_DIR / "keytables.py")


def usda_food(fdc_id, description, category="", **nutrients):
    return {"fdcId": fdc_id, "description": description, "foodCategory": category, "nutrients": nutrients}


def measure(amount, unit, grams, description=None):
    return {"amount": amount, "unit": unit, "description": description or f"{amount} {unit}", "grams": grams}


FOODS = {
    food["fdcId"]: food
    for food in (
        usda_food(1, "Peppers, sweet, red, raw"),
        usda_food(2, "Apples, raw"),
        usda_food(3, "Rice, white, raw"),
        usda_food(4, "Crustaceans, shrimp, cooked", "Finfish and Shellfish Products", **{"1008": 99, "1003": 24, "1005": 0.2, "1004": 0.25, "1093": 111.05}),
        usda_food(5, "Alcoholic beverage, wine, table, red", **{"1008": 85, "1003": 0.07, "1005": 2.61, "1004": 0, "1079": 0, "2000": 0.62, "1093": 4}),
        usda_food(6, "Tomatoes, raw", "Vegetables and Vegetable Products", **{"1008": 18, "1003": 0.88, "1005": 3.89, "1004": 0.2, "1079": 1.2, "1093": 5}),
        usda_food(7, "Cream, fluid, heavy whipping"),
        usda_food(8, "Seeds, sunflower seed kernels, dried"),
    )
}
PORTIONS = {
    "1": [measure(1, "cup", 149), measure(2, "peppers", 238), measure(1, "large", 164)],
    "2": [measure(1, "cup", 125), measure(1, "large", 223)],
    "3": [measure(0.5, "cup", 92.5)],
    "7": [measure(1, "cup", 120, "1 cup, whipped"), measure(1, "cup", 238, "1 cup, fluid (yields 2 cups whipped)")],
    "8": [measure(1, "cup", 46, "1 cup, with hulls, edible yield"), measure(1, "cup", 140)],
}


class KeyFileTest(unittest.TestCase):
    def read(self, kind, *lines):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / f"{kind}.txt"
            path.write_text("# a comment\n\n" + "\n".join(lines) + "\n", encoding="utf-8")
            return keytables.read_key_file(str(path), kind, FOODS, PORTIONS)

    def fails(self, kind, line, expected):
        with self.assertRaises(keytables.KeyFileError) as caught:
            self.read(kind, line)
        self.assertRegex(str(caught.exception), r"\.txt:3: ")
        self.assertIn(expected, str(caught.exception))

    def test_values_come_from_the_foods(self):
        cases = [
            # A measure that names one item: the key's head word in the plural, grams over the amount.
            ("pieces", "red bell pepper | 1 | Peppers, sweet, red, raw", 119.0),
            # Neither medium nor one item: the large measure.
            ("pieces", "apple | 2 | Apples, raw", 223.0),
            ("cups", "rice | 3 | Rice, white, raw", 185.0),
            # A cup of the food in another form is passed over for the cup a recipe measures.
            ("cups", "cream | 7 | Cream, fluid, heavy whipping", 238.0),
            ("cups", "sunflower seed | 8 | Seeds, sunflower seed kernels, dried", 140.0),
            ("pieces", "egg | given | 50", 50.0),
        ]
        for kind, line, grams in cases:
            with self.subTest(line=line):
                (row,) = self.read(kind, line)
                self.assertEqual(row.value, grams)
        (given, authored) = self.read("pieces", "egg | given | 50", "apple | 2 | Apples, raw")
        self.assertEqual((given.given, given.fdc_id), (True, None))
        self.assertEqual((authored.given, authored.fdc_id), (False, 2))

    def test_main_rows_take_seven_values_to_one_decimal(self):
        (shrimp,) = self.read("main", "shrimp | 4 | Crustaceans, shrimp, cooked | zero fibre | zero sugar")
        # 0.25 and 111.05 round half up, as the decimal text reads, not as binary floating point would.
        self.assertEqual(shrimp.values, [99.0, 24.0, 0.2, 0.3, 0.0, 0.0, 111.1])
        (wine,) = self.read("main", "red wine | 5 | Alcoholic beverage, wine, table, red | energy: alcohol")
        self.assertEqual(wine.values, [85.0, 0.1, 2.6, 0.0, 0.0, 0.6, 4.0])
        (given,) = self.read("main", "chicken | given | 165.0 31.0 0.0 3.6 0.0 0.0 74.0")
        self.assertEqual(given.values, [165.0, 31.0, 0.0, 3.6, 0.0, 0.0, 74.0])

    def test_faults_stop_the_build(self):
        cases = [
            ("pieces", "apple | 9 | Apples, raw", "no fdcId 9"),
            ("pieces", "apple | 2 | Apples, raw, with skin", 'fdcId 2 is "Apples, raw"'),
            ("pieces", "apple | 2 | Apples, raw | 182", "typed number"),
            ("main", "red wine | 5 | Alcoholic beverage, wine, table, red | 85", "typed number"),
            ("main", "red wine | 5 | Alcoholic beverage, wine, table, red | energy: about 7 kcal", "typed number"),
            ("pieces", "apple | given | 182 g", "1 number"),
            ("main", "onion | given | 40.0 1.1 9.3", "7 number"),
            ("pieces", "apple | 182", "a row is"),
            ("pieces", "Apple | 2 | Apples, raw", "not lower case"),
            ("pieces", "apple | two | Apples, raw", "neither an fdcId"),
            ("pieces", "rice | 3 | Rice, white, raw", "no medium, one-item or large measure"),
            ("cups", "tomato | 6 | Tomatoes, raw", "no cup measure"),
            ("cups", "rice | 3 | Rice, white, raw | zero sugar", "takes no notes"),
            ("main", "tomato | 6 | Tomatoes, raw", "no value of nutrient 2000"),
            # Sugar is absent, and tomatoes have sugar: a zero note would hide a missing value.
            ("main", "tomato | 6 | Tomatoes, raw | zero sugar", "no meat, fish, egg or fat"),
            ("main", "shrimp | 4 | Crustaceans, shrimp, cooked | zero fibre", "no value of nutrient 2000"),
            ("main", "red wine | 5 | Alcoholic beverage, wine, table, red | zero fibre", "drop its zero note"),
            ("main", "red wine | 5 | Alcoholic beverage, wine, table, red", "does not fit"),
            ("main", "shrimp | 4 | Crustaceans, shrimp, cooked | zero fibre | zero sugar | energy: alcohol", "drop the energy note"),
            ("main", "onion | given | 400.0 1.1 9.3 0.1 1.7 4.2 4.0", "does not fit"),
            ("main", "red wine | 5 | Alcoholic beverage, wine, table, red | energy:", "no note of a main row"),
        ]
        for kind, line, expected in cases:
            with self.subTest(line=line):
                self.fails(kind, line, expected)

    def test_the_shipped_key_files_read(self):
        with open(ASSETS_DIR / "common_ingredients.json", encoding="utf-8") as f:
            foods = {food["fdcId"]: food for food in json.load(f)}
        with open(ASSETS_DIR / "portions.json", encoding="utf-8") as f:
            portions = json.load(f)
        for kind, total, given in (("pieces", 291, 107), ("cups", 559, 97), ("main", 1105, 21)):
            with self.subTest(kind=kind):
                rows = keytables.read_key_file(str(TABLES_DIR / f"{kind}.txt"), kind, foods, portions)
                self.assertEqual((len(rows), sum(row.given for row in rows)), (total, given))
                # The given rows come first, in the order they are written.
                self.assertTrue(all(row.given for row in rows[:given]))


if __name__ == "__main__":
    unittest.main()
