"""Reads the key files of the piece, cup and main tables (pieces.txt, cups.txt, main.txt).

A key file names, for each key, the USDA SR Legacy food whose values the key takes, and copies that
food's description beside its fdcId; rows copied with their values carry the word "given" instead of an
fdcId. No authored value is typed: each one is read here from the shipped assets, so every number of the
tables can be traced to its USDA record. Anything else stops the build with the file, the line and what
is wrong. Python 3 standard library only; tools/build_food_tables.py calls read_key_file.

    key | fdcId | description [| note]...
    key | given | value(s)
"""

from decimal import ROUND_HALF_UP, Decimal
import os
import re

SEPARATOR = " | "

# kcal, protein, carbohydrates, fat, fibre, sugars, sodium: the USDA nutrient ids of the main table.
MAIN_NUTRIENTS = ("1008", "1003", "1005", "1004", "1079", "2000", "1093")
FIBRE, SUGAR = "1079", "2000"
ZERO_NOTES = {"zero fibre": FIBRE, "zero sugar": SUGAR}
ENERGY_NOTE = "energy:"

# The USDA food groups whose foods hold no fibre and no sugar where USDA records none: meat, fish and fats;
# eggs, in the dairy group, by the description's first word.
ZERO_CATEGORIES = (
    "Beef Products",
    "Pork Products",
    "Lamb, Veal, and Game Products",
    "Poultry Products",
    "Sausages and Luncheon Meats",
    "Finfish and Shellfish Products",
    "Fats and Oils",
)

# The portion units that stand for one item of a food, beside the key's head word (lists.txt beside the key
# files names the portion nouns and fillers that are never the head).
ITEM_UNITS = ("fruit", "whole", "each", "item", "piece", "clove", "link", "patty")

# Cup measures of a food in another form than a recipe's cup of it: beaten with air ("1 cup, whipped" of
# heavy cream is half the fluid cup), melted, or weighed with its hulls or shell. Parenthesised remarks
# ("1 cup, fluid (yields 2 cups whipped)") name no form of the measure.
CHANGED_CUP_FORMS = ("whipped", "melted", "with hulls", "in shell")

PARENTHESISED = re.compile(r"\([^)]*\)")
NUMBER = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)$")
DIGIT = re.compile(r"\d")


class KeyFileError(Exception):
    pass


def _words_of_sections(path, names):
    """The words of the named word lists of lists.txt ("[name] count", then words separated by commas)."""
    words = set()
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                current = line[1 : line.index("]")]
                continue
            if current in names:
                words.update(w.strip() for w in line.split(",") if w.strip())
    return words


def _head_word(key, skipped):
    """The word a key is about: its last word that is no portion noun, filler or number ("garlic clove"
    garlic), else its last word, as the food words find the head of a token list."""
    words = key.split(" ")
    for word in reversed(words):
        if word not in skipped and not word[:1].isdigit():
            return word
    return words[-1]


class KeyRow:
    """One row: its key, whether it was copied as given, its fdcId (None when given) and its grams
    (value, pieces and cups) or its seven values per 100 g (values, main)."""

    def __init__(self, key, given, fdc_id):
        self.key = key
        self.given = given
        self.fdc_id = fdc_id
        self.value = None
        self.values = []


def read_key_file(path, kind, foods, portions):
    """The rows of the key file in file order; kind is "pieces", "cups" or "main".

    foods maps an fdcId to the asset's food object, portions an fdcId as text to the food's measures.
    Raises KeyFileError("path:line: what is wrong") for the first fault found.
    """
    if kind not in ("pieces", "cups", "main"):
        raise ValueError(f"unknown key file kind {kind!r}")
    lists = os.path.join(os.path.dirname(os.path.abspath(path)), "lists.txt")
    skipped = _words_of_sections(lists, ("portion nouns", "filler words")) if os.path.exists(lists) else set()
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            where = f"{path}:{number}"
            try:
                rows.append(_read_row(line, kind, foods, portions, skipped))
            except KeyFileError as error:
                raise KeyFileError(f"{where}: {error}") from None
    return rows


def _read_row(line, kind, foods, portions, skipped):
    fields = line.split(SEPARATOR)
    if len(fields) < 3 or any(not f or f != f.strip() for f in fields):
        raise KeyFileError(f'a row is "key | fdcId | description" or "key | given | value", not "{line}"')
    key, source = fields[0], fields[1]
    if key != key.lower():
        raise KeyFileError(f'the key "{key}" is not lower case')
    if source == "given":
        return _given_row(key, fields[2:], kind)
    if not source.isdigit():
        raise KeyFileError(f'"{source}" is neither an fdcId nor "given"')
    fdc_id = int(source)
    food = foods.get(fdc_id)
    if food is None:
        raise KeyFileError(f"the foods hold no fdcId {fdc_id}")
    description, notes = fields[2], fields[3:]
    if description != food["description"]:
        raise KeyFileError(f'fdcId {fdc_id} is "{food["description"]}", not "{description}"')
    for note in notes:
        if NUMBER.match(note):
            raise KeyFileError(f'"{note}" is a typed number: values come from the foods by fdcId')
    row = KeyRow(key=key, given=False, fdc_id=fdc_id)
    if kind == "main":
        row.values = _main_values(food, notes)
        return row
    if notes:
        raise KeyFileError(f'a {kind} row takes no notes, not "{notes[0]}"')
    measures = portions.get(str(fdc_id), [])
    row.value = _piece_grams(_head_word(key, skipped), measures) if kind == "pieces" else _cup_grams(measures)
    if row.value is None:
        what = "medium, one-item or large measure" if kind == "pieces" else "cup measure"
        raise KeyFileError(f'"{food["description"]}" ({fdc_id}) has no {what} in portions.json')
    return row


def _given_row(key, rest, kind):
    if len(rest) != 1:
        raise KeyFileError("a given row holds its value and nothing else")
    words = rest[0].split(" ")
    expected = 7 if kind == "main" else 1
    if len(words) != expected or not all(NUMBER.match(w) for w in words):
        raise KeyFileError(f'a given {kind} row holds {expected} number(s), not "{rest[0]}"')
    values = [float(w) for w in words]
    row = KeyRow(key=key, given=True, fdc_id=None)
    if kind == "main":
        _check_energy(values, [])
        row.values = values
    else:
        row.value = values[0]
    return row


def _singular(word):
    """The food words' singular of a unit word (tomatoes, berries, cookie), to compare with a key's word."""
    if len(word) < 4 or DIGIT.search(word):
        return word
    if word.endswith(("oes", "sses", "ches", "shes", "xes", "zes")):
        word = word[:-2]
    elif word.endswith("s") and not word.endswith(("ss", "us", "is")):
        word = word[:-1]
    if len(word) >= 4 and word.endswith("ie"):
        word = word[:-2] + "y"
    return word


def _names_one_item(unit, head):
    return _singular(unit.strip().lower()) in (*ITEM_UNITS, head)


def _piece_grams(head, measures):
    """The first medium measure, else the first that names one item, else the first large one."""
    for test in (
        lambda unit: unit.strip().lower() == "medium",
        lambda unit: _names_one_item(unit, head),
        lambda unit: unit.strip().lower() == "large",
    ):
        for measure in measures:
            if test(measure["unit"]) and measure["amount"] > 0:
                return measure["grams"] / measure["amount"]
    return None


def _cup_grams(measures):
    """The first cup measure that holds the food as a recipe measures it (no changed form)."""
    for measure in measures:
        described = PARENTHESISED.sub("", measure.get("description", "").lower())
        if any(form in described for form in CHANGED_CUP_FORMS):
            continue
        if measure["unit"].strip().lower() == "cup" and measure["amount"] > 0:
            return measure["grams"] / measure["amount"]
    return None


def _one_decimal(value):
    return float(Decimal(str(value)).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))


def _main_values(food, notes):
    zero = set()
    energy_reasons = []
    for note in notes:
        if note in ZERO_NOTES:
            zero.add(ZERO_NOTES[note])
        elif note.startswith(ENERGY_NOTE) and note[len(ENERGY_NOTE) :].strip():
            energy_reasons.append(note)
        else:
            raise KeyFileError(f'"{note}" is no note of a main row (zero fibre, zero sugar, energy: reason)')
        if DIGIT.search(note):
            raise KeyFileError(f'the note "{note}" holds a typed number')
    nutrients = food["nutrients"]
    values = []
    for nutrient in MAIN_NUTRIENTS:
        if nutrient in zero:
            if nutrient in nutrients:
                raise KeyFileError(f"USDA records nutrient {nutrient} for this food: drop its zero note")
            if not _holds_neither_fibre_nor_sugar(food):
                raise KeyFileError(
                    f'"{food["description"]}" is no meat, fish, egg or fat: its missing nutrient {nutrient} is no zero'
                )
            values.append(0.0)
        elif nutrient in nutrients:
            values.append(_one_decimal(nutrients[nutrient]))
        else:
            hint = " (mark it zero fibre or zero sugar only for a food that has none)" if nutrient in (FIBRE, SUGAR) else ""
            raise KeyFileError(f"USDA records no value of nutrient {nutrient} for this food{hint}")
    _check_energy(values, energy_reasons)
    return values


def _holds_neither_fibre_nor_sugar(food):
    return food.get("foodCategory") in ZERO_CATEGORIES or food["description"].startswith("Egg, ")


def _check_energy(values, energy_reasons):
    """kcal within max(20, 15 %) of 4 × protein + 4 × carbohydrates + 9 × fat, or a named exception."""
    kcal, protein, carbohydrates, fat = values[:4]
    plausible = abs(kcal - (4 * protein + 4 * carbohydrates + 9 * fat)) <= max(20.0, 0.15 * kcal)
    if not plausible and not energy_reasons:
        raise KeyFileError(
            f"{kcal} kcal does not fit {protein} g protein, {carbohydrates} g carbohydrates and {fat} g fat;"
            ' name the reason in an "energy: ..." note'
        )
    if plausible and energy_reasons:
        raise KeyFileError("the energy fits its macronutrients: drop the energy note")
