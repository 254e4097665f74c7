/*
 * Answers which additive a tag stands for, out of a constant array of rows compiled into the
 * program. The first lookup copies the rows into a hash of owning strings, which stays in memory
 * and is read but not changed from then on, so callers need no set-up call. A product's tags enter
 * through getAdditives, which passes them one by one to lookupAdditive; that lower-cases the tag
 * and searches the hash it gets from additiveTable. The two functions on concern levels stand
 * apart from this path and use neither the array nor the hash.
 */
#include "app/data/additives.h"

#include <QStringView>

#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// One row of the compiled-in array, the raw form of an AdditiveInfo with its key. The texts are
// views over string literals, which exist for the whole run, so the array itself allocates nothing
// and no view can outlive its text; additiveTable makes the owning copies. Rows are filled by
// position, and the first three members share one type, so a name and a description given in the
// wrong order would still compile and show up swapped.
struct AdditiveRow
{
    // Has to be written in lower case: lookupAdditive lower-cases the tag it is given but not the
    // keys, so a key with a capital letter could not be found by a tag in any spelling. It also
    // has to be unique in the array, because the hash keeps one entry for a key.
    QStringView key;
    // Handed on to AdditiveInfo unchanged. The E-number in it is plain text that nothing compares
    // with the key, so the two have to be kept in step by hand.
    QStringView name;
    // Either a literal of the row's own or one of the shared constants below. Long notes are split
    // into adjacent literals, which the compiler joins without adding anything, so the blank
    // between two words has to stand inside one of the pieces.
    QStringView description;
    // Unlike the member of AdditiveInfo, this one has no default written out, yet a row that
    // leaves it off can still compile: the missing member is then value-initialised to zero, which
    // is Safe, the first enumerator. Give the level in each new row, so that a row with a concern
    // is not shown as Safe by omission.
    AdditiveConcernLevel level;
};

// A namespace of its own keeps the short level names out of the files a unity build joins to this one.
namespace additiverows {

using enum AdditiveConcernLevel;

// The notes that two closely related additives share.
constexpr QStringView citrateSalts = u"Salt of citric acid that regulates acidity and helps keep foods stable. Generally safe.";
// Used by E1412 and E1420. The other modified starches, such as E1414 and E1422, name their
// particular uses and so carry their own notes. An edit here changes both rows at once; when just
// one of them needs other words, give that row its own literal.
constexpr QStringView modifiedStarch = u"Modified starch used as a thickener and stabilizer. Generally considered safe.";
// Used by E122 and E124. It fits a dye only if all three statements hold for it: the link to
// hyperactivity, the EU warning label and the lack of a US permit. Allura Red (E129) is a red azo
// dye too, but its note says nothing of a US ban, so it can't share this text.
constexpr QStringView redAzoDye
    = u"Synthetic red azo dye. Linked to hyperactivity in some children; it needs a warning label in the EU and is not permitted in food in the US.";
// Used by the two nitrates, E251 and E252. The nitrites E249 and E250 have notes of their own,
// since this one describes a substance that first has to turn into nitrite. The blank after
// "compounds" keeps the two joined literals from running together.
constexpr QStringView curingNitrate
    = u"Preservative for cured meats and some cheeses that turns into nitrite. Linked to the forming of nitrosamines, compounds "
      u"associated with cancer.";

// Names follow the EU list of food additives, in American spelling and with a familiar second name where
// one is better known. The notes say what each additive is and does in food and, for the moderate and
// caution rows, what the concern is.
const AdditiveRow all[] = {
    // Colours.
    { u"en:e100", u"Curcumin (E100)", u"Natural yellow color from turmeric. Generally considered safe.", Safe },
    { u"en:e101", u"Riboflavin / Vitamin B2 (E101)", u"Vitamin B2, used as a yellow-orange color. Generally safe.", Safe },
    { u"en:e102",
        u"Tartrazine (E102)",
        u"Synthetic lemon-yellow azo dye. Linked to hyperactivity in some children, and foods containing it need a warning label in the EU.",
        Caution },
    { u"en:e104",
        u"Quinoline Yellow (E104)",
        u"Synthetic yellow dye. Linked to hyperactivity in some children; it needs a warning label in the EU and is not permitted in food in the US.",
        Caution },
    { u"en:e110",
        u"Sunset Yellow FCF (E110)",
        u"Synthetic orange azo dye used in sweets, drinks and snacks. Linked to hyperactivity in some children; it needs a warning label in the EU.",
        Caution },
    { u"en:e120", u"Cochineal / Carmine (E120)", u"Red color derived from insects. Not suitable for vegans or vegetarians.", Moderate },
    { u"en:e122", u"Azorubine / Carmoisine (E122)", redAzoDye, Caution },
    { u"en:e123",
        u"Amaranth (E123)",
        u"Synthetic red azo dye, not permitted in food in the US since 1976. The EU allows it only in a few products such as aperitif wines and "
        u"fish roe.",
        Caution },
    { u"en:e124", u"Ponceau 4R / Cochineal Red A (E124)", redAzoDye, Caution },
    { u"en:e127",
        u"Erythrosine (E127)",
        u"Synthetic cherry-pink dye that contains iodine. Animal studies link it to thyroid effects; the EU allows it only in cocktail and candied "
        u"cherries, and the US has withdrawn its approval for food.",
        Caution },
    { u"en:e129",
        u"Allura Red AC (E129)",
        u"Synthetic red azo dye common in sweets and soft drinks. Linked to hyperactivity in some children; it needs a warning label in the EU.",
        Caution },
    { u"en:e131",
        u"Patent Blue V (E131)",
        u"Synthetic blue color used in sweets and decorations. Not permitted in food in some countries, including the US, and rare allergic "
        u"reactions are reported.",
        Moderate },
    { u"en:e132",
        u"Indigotine / Indigo Carmine (E132)",
        u"Synthetic blue color used in sweets, icings and drinks. Accepted within intake limits, though a few people react to it with "
        u"allergy-like symptoms.",
        Moderate },
    { u"en:e133",
        u"Brilliant Blue FCF (E133)",
        u"Synthetic blue color used in drinks, sweets and ice cream. Permitted in the EU and the US; rare allergic reactions are reported.",
        Moderate },
    { u"en:e140",
        u"Chlorophylls and Chlorophyllins (E140)",
        u"Natural green color extracted from plants such as grass, nettles and alfalfa. Generally considered safe.",
        Safe },
    { u"en:e150a", u"Plain Caramel (E150a)", u"Brown color made by heating sugar, without ammonia or sulfite compounds. Generally considered safe.", Safe },
    { u"en:e150d", u"Sulfite Ammonia Caramel (E150d)", u"Caramel color made with ammonia. Found in colas. May contain 4-MEI.", Caution },
    { u"en:e160a",
        u"Carotenes (E160a)",
        u"Orange-yellow pigments of carrots and other plants, which the body can turn into vitamin A. Generally considered safe.",
        Safe },
    { u"en:e160b",
        u"Annatto (E160b)",
        u"Orange-yellow color from the seeds of the achiote tree, used in cheese and snacks. Natural, but it causes allergic reactions in a small "
        u"number of people.",
        Moderate },
    { u"en:e162", u"Beetroot Red (E162)", u"Red-purple color extracted from beetroot. Generally considered safe.", Safe },
    { u"en:e163",
        u"Anthocyanins (E163)",
        u"Red, purple and blue colors from grape skins, berries, red cabbage and other plants. Generally considered safe.",
        Safe },
    { u"en:e171", u"Titanium Dioxide (E171)", u"White color and opacity agent. Banned in food in EU since 2022. Still used elsewhere.", Caution },
    { u"en:e172",
        u"Iron Oxides and Hydroxides (E172)",
        u"Mineral pigments giving yellow, red, brown or black shades, mostly to coatings and decorations. Generally considered safe.",
        Safe },

    // Preservatives.
    { u"en:e200",
        u"Sorbic Acid (E200)",
        u"Preservative that keeps molds and yeasts from growing; it occurs naturally in some berries. Generally considered safe.",
        Safe },
    { u"en:e202",
        u"Potassium Sorbate (E202)",
        u"Salt of sorbic acid and one of the most widely used preservatives against molds and yeasts. Generally considered safe.",
        Safe },
    { u"en:e210",
        u"Benzoic Acid (E210)",
        u"Preservative against yeasts and molds in acidic foods and drinks. It can cause reactions in sensitive people, especially those with "
        u"asthma or aspirin sensitivity.",
        Moderate },
    { u"en:e211",
        u"Sodium Benzoate (E211)",
        u"Preservative in soft drinks and acidic foods. With vitamin C it can form small amounts of benzene, and it has been linked to "
        u"hyperactivity in children.",
        Caution },
    { u"en:e212",
        u"Potassium Benzoate (E212)",
        u"Preservative in soft drinks and acidic foods. Like sodium benzoate, it can form small amounts of benzene together with vitamin C.",
        Caution },
    { u"en:e220",
        u"Sulfur Dioxide (E220)",
        u"Preservative and antioxidant in wine, dried fruit and juices. Sulfites must be declared on labels because they can trigger asthma in "
        u"sensitive people.",
        Moderate },
    { u"en:e221",
        u"Sodium Sulfite (E221)",
        u"Sulfite preservative and antioxidant. It can cause breathing problems and other reactions in sulfite-sensitive people.",
        Moderate },
    { u"en:e223",
        u"Sodium Metabisulfite (E223)",
        u"Sulfite preservative used in wine, dried fruit and potato products. It can cause breathing problems in sulfite-sensitive people.",
        Moderate },
    { u"en:e224",
        u"Potassium Metabisulfite (E224)",
        u"Sulfite preservative and antioxidant, common in winemaking. It can cause reactions in sulfite-sensitive people.",
        Moderate },
    { u"en:e249",
        u"Potassium Nitrite (E249)",
        u"Preservative that keeps cured meats pink and safe from botulism. Nitrites can form nitrosamines, compounds linked to cancer, "
        u"especially when the meat is cooked at high heat.",
        Caution },
    { u"en:e250", u"Sodium Nitrite (E250)", u"Preservative in processed meats. WHO classifies processed meats as Group 1 carcinogen.", Caution },
    { u"en:e251", u"Sodium Nitrate (E251)", curingNitrate, Caution },
    { u"en:e252", u"Potassium Nitrate (E252)", curingNitrate, Caution },
    { u"en:e260", u"Acetic Acid (E260)", u"The acid of vinegar, used to regulate acidity and to preserve. Generally safe.", Safe },
    { u"en:e262",
        u"Sodium Acetates (E262)",
        u"Salts of acetic acid that regulate acidity and give a vinegar taste, as on salt and vinegar chips. Generally considered safe.",
        Safe },
    { u"en:e270",
        u"Lactic Acid (E270)",
        u"Acid that bacteria make when they ferment sugars, as in yogurt and sauerkraut; it regulates acidity. Generally safe.",
        Safe },
    { u"en:e280",
        u"Propionic Acid (E280)",
        u"Preservative against molds, mostly in bread and baked goods; it also forms naturally in some cheeses. Generally considered safe.",
        Safe },
    { u"en:e281", u"Sodium Propionate (E281)", u"Salt of propionic acid that keeps bread and cakes from molding. Generally considered safe.", Safe },
    { u"en:e282",
        u"Calcium Propionate (E282)",
        u"Preservative that keeps bread and baked goods from molding. Some studies have looked at links to irritability in children and to "
        u"effects on blood sugar, without firm conclusions.",
        Moderate },

    // Antioxidants and acids.
    { u"en:e296", u"Malic Acid (E296)", u"Fruit acid found naturally in apples, used for a tart taste and to regulate acidity. Generally safe.", Safe },
    { u"en:e297",
        u"Fumaric Acid (E297)",
        u"Acid that gives a sour taste to drinks, desserts and baking mixes; the body makes it too. Generally considered safe.",
        Safe },
    { u"en:e300",
        u"Ascorbic Acid / Vitamin C (E300)",
        u"Vitamin C, used as an antioxidant that keeps foods from browning and as a flour improver. Generally safe.",
        Safe },
    { u"en:e301", u"Sodium Ascorbate (E301)", u"Sodium salt of vitamin C, used as an antioxidant, for example in cured meats. Generally safe.", Safe },
    { u"en:e306",
        u"Tocopherol-Rich Extract / Vitamin E (E306)",
        u"Natural vitamin E from vegetable oils, used to keep fats from going rancid. Generally safe.",
        Safe },
    { u"en:e310",
        u"Propyl Gallate (E310)",
        u"Synthetic antioxidant that keeps fats and oils from going rancid. It can cause allergic reactions, and animal studies have raised "
        u"questions about effects on hormones.",
        Caution },
    { u"en:e319",
        u"TBHQ - Tertiary Butylhydroquinone (E319)",
        u"Synthetic antioxidant in frying oils, snacks and fast food. It is permitted only in small amounts, as high doses caused harm in "
        u"animal studies.",
        Caution },
    { u"en:e320",
        u"BHA - Butylated Hydroxyanisole (E320)",
        u"Synthetic antioxidant that keeps fats from going rancid. It is classified as possibly carcinogenic to humans (IARC Group 2B).",
        Caution },
    { u"en:e321",
        u"BHT - Butylated Hydroxytoluene (E321)",
        u"Synthetic antioxidant related to BHA, used in fats, cereals and chewing gum. Its safety is debated, with mixed results in animal studies.",
        Caution },
    { u"en:e322", u"Lecithins (E322)", u"Emulsifier usually made from soy or sunflower, used in chocolate, spreads and baked goods. Generally safe.", Safe },
    { u"en:e330", u"Citric Acid (E330)", u"Natural acid from citrus fruits. Very common. Generally safe.", Safe },
    { u"en:e331", u"Sodium Citrates (E331)", citrateSalts, Safe },
    { u"en:e332", u"Potassium Citrates (E332)", citrateSalts, Safe },
    { u"en:e333",
        u"Calcium Citrates (E333)",
        u"Calcium salts of citric acid that regulate acidity, keep fruit and vegetables firm and add calcium. Generally safe.",
        Safe },
    { u"en:e334", u"Tartaric Acid (E334)", u"Fruit acid found naturally in grapes, used for a sour taste and to regulate acidity. Generally safe.", Safe },
    { u"en:e338",
        u"Phosphoric Acid (E338)",
        u"Acid that gives colas their sharp taste. High intakes of phosphate additives are discussed in connection with bone and kidney health.",
        Moderate },

    // Thickeners, stabilizers and emulsifiers.
    { u"en:e400", u"Alginic Acid (E400)", u"Thickener and gelling agent extracted from brown seaweed. Generally considered safe.", Safe },
    { u"en:e401",
        u"Sodium Alginate (E401)",
        u"Salt of alginic acid from brown seaweed, used to thicken foods and make gels. Generally considered safe.",
        Safe },
    { u"en:e407", u"Carrageenan (E407)", u"Thickener from red seaweed. Controversial — some research links it to gut inflammation.", Moderate },
    { u"en:e410",
        u"Locust Bean Gum (E410)",
        u"Thickener from the seeds of the carob tree, used in ice cream, desserts and cream cheese. Generally considered safe.",
        Safe },
    { u"en:e412",
        u"Guar Gum (E412)",
        u"Thickener from the seeds of the guar plant, used in sauces, ice cream and gluten-free baking. Generally considered safe.",
        Safe },
    { u"en:e414",
        u"Acacia Gum / Gum Arabic (E414)",
        u"Natural gum from the sap of acacia trees that thickens and stabilizes drinks and sweets. Generally considered safe.",
        Safe },
    { u"en:e415",
        u"Xanthan Gum (E415)",
        u"Thickener that bacteria make by fermenting sugar, used in sauces, dressings and gluten-free baking. Generally considered safe.",
        Safe },
    { u"en:e420", u"Sorbitol (E420)", u"Sugar alcohol used as a sweetener and to keep foods moist. Large amounts can have a laxative effect.", Moderate },
    { u"en:e421",
        u"Mannitol (E421)",
        u"Sugar alcohol used as a sweetener and as a dusting powder on chewing gum. Large amounts can have a laxative effect.",
        Moderate },
    { u"en:e422", u"Glycerol (E422)", u"Sweet-tasting liquid that keeps foods moist and soft. Generally considered safe.", Safe },
    { u"en:e433",
        u"Polysorbate 80 (E433)",
        u"Synthetic emulsifier used in ice cream, sauces and desserts. Animal studies suggest it may disturb gut bacteria; research in people "
        u"continues.",
        Moderate },
    { u"en:e440", u"Pectins (E440)", u"Gelling agent from fruit, mostly citrus peel and apples, used in jams and jellies. Generally safe.", Safe },
    { u"en:e450",
        u"Diphosphates (E450)",
        u"Phosphate salts used as raising agents, in processed cheese and to hold water in meat. They add to the phosphate intake that people with "
        u"kidney disease are advised to limit.",
        Moderate },
    { u"en:e451",
        u"Triphosphates (E451)",
        u"Phosphate salts that help processed meat and fish hold water. They add to the phosphate intake that people with kidney disease are "
        u"advised to limit.",
        Moderate },
    { u"en:e452",
        u"Polyphosphates (E452)",
        u"Phosphate salts used as emulsifiers and to keep meat and seafood moist. High phosphate intakes are discussed in connection with kidney "
        u"and heart health.",
        Moderate },
    { u"en:e460", u"Cellulose (E460)", u"Plant fiber used as a bulking agent, thickener and anti-caking agent. Generally considered safe.", Safe },
    { u"en:e461",
        u"Methyl Cellulose (E461)",
        u"Cellulose made into a thickener and binder that sets into a gel when heated. Generally considered safe.",
        Safe },
    { u"en:e466",
        u"Carboxymethyl Cellulose / Cellulose Gum (E466)",
        u"Thickener made from cellulose, used in ice cream, sauces and baked goods. Animal studies and a small human trial link it to changes in "
        u"gut bacteria.",
        Moderate },
    { u"en:e471",
        u"Mono- and Diglycerides of Fatty Acids (E471)",
        u"Emulsifiers made from plant or animal fats, common in bread, margarine and ice cream. Observational studies have linked high intakes "
        u"of such emulsifiers to heart disease, without showing the cause.",
        Moderate },
    { u"en:e472e",
        u"DATEM - Diacetyl Tartaric Acid Esters of Mono- and Diglycerides (E472e)",
        u"Emulsifier made from fats and tartaric acid that strengthens bread dough. Generally considered safe.",
        Safe },
    { u"en:e476",
        u"PGPR - Polyglycerol Polyricinoleate (E476)",
        u"Emulsifier made from castor oil and glycerol that helps melted chocolate flow. Generally considered safe.",
        Safe },
    { u"en:e481",
        u"Sodium Stearoyl-2-Lactylate (E481)",
        u"Emulsifier made from lactic acid and fatty acids that softens bread and strengthens dough. Generally considered safe.",
        Safe },
    { u"en:e491",
        u"Sorbitan Monostearate (E491)",
        u"Emulsifier made from sorbitol and stearic acid, used in dried yeast, cake mixes and coatings. Generally considered safe.",
        Safe },

    // Mineral salts, raising and anti-caking agents.
    { u"en:e500", u"Sodium Carbonates (E500)", u"Sodium carbonate and baking soda, used as raising agents and to regulate acidity. Generally safe.", Safe },
    { u"en:e501",
        u"Potassium Carbonates (E501)",
        u"Potassium salts used as raising agents and acidity regulators, for example in gingerbread and cocoa. Generally safe.",
        Safe },
    { u"en:e503",
        u"Ammonium Carbonates (E503)",
        u"Raising agent also known as baker's ammonia, used in crisp cookies and crackers; it turns into gases while baking. Generally safe.",
        Safe },
    { u"en:e504", u"Magnesium Carbonates (E504)", u"Mineral salt used as an anti-caking agent and acidity regulator. Generally safe.", Safe },
    { u"en:e508", u"Potassium Chloride (E508)", u"Mineral salt used as a salt substitute and to help gels set. Generally safe.", Safe },
    { u"en:e509", u"Calcium Chloride (E509)", u"Mineral salt that keeps canned vegetables firm and helps set cheese and tofu. Generally safe.", Safe },
    { u"en:e516", u"Calcium Sulfate (E516)", u"Mineral salt used to set tofu and to treat flour. Generally safe.", Safe },
    { u"en:e551", u"Silicon Dioxide (E551)", u"Anti-caking agent that keeps powders such as salt and spices flowing freely. Generally considered safe.", Safe },
    { u"en:e552", u"Calcium Silicate (E552)", u"Anti-caking agent used in salt, powders and dried foods. Generally considered safe.", Safe },
    { u"en:e553b", u"Talc (E553b)", u"Anti-caking agent. Some concerns about contamination with asbestos in raw form.", Moderate },
    { u"en:e570", u"Fatty Acids (E570)", u"Fatty acids such as stearic acid, used as anti-caking and glazing agents. Generally safe.", Safe },
    { u"en:e575",
        u"Glucono-Delta-Lactone (E575)",
        u"Acidifier made from glucose that turns acidic slowly, used in tofu, cured sausages and raising agents. Generally safe.",
        Safe },

    // Flavor enhancers.
    { u"en:e620", u"Glutamic Acid (E620)", u"Amino acid with a savory taste that occurs naturally in many foods. Generally considered safe.", Safe },
    { u"en:e621",
        u"MSG - Monosodium Glutamate (E621)",
        u"Flavor enhancer that gives a savory (umami) taste; glutamate occurs naturally in tomatoes and cheese. Generally considered safe.",
        Safe },
    { u"en:e627",
        u"Disodium Guanylate (E627)",
        u"Flavor enhancer often used together with MSG in snacks, soups and instant noodles. It is a purine compound, which people with gout are often "
        u"advised to limit.",
        Moderate },
    { u"en:e631",
        u"Disodium Inosinate (E631)",
        u"Flavor enhancer used with MSG in savory snacks and soups. It can be made from meat or fish, and people with gout are often advised "
        u"to limit it.",
        Moderate },
    { u"en:e635",
        u"Disodium 5'-Ribonucleotides (E635)",
        u"Mix of guanylate and inosinate used as a flavor enhancer. Itchy skin rashes have been reported after eating it, and people with gout "
        u"are often advised to limit it.",
        Moderate },

    // Sweeteners.
    { u"en:e950",
        u"Acesulfame K (E950)",
        u"Calorie-free sweetener about 200 times sweeter than sugar, often blended with other sweeteners. Approved as safe, though some "
        u"researchers call for more long-term studies.",
        Moderate },
    { u"en:e951",
        u"Aspartame (E951)",
        u"Artificial sweetener about 200 times sweeter than sugar, classified in 2023 as possibly carcinogenic (IARC Group 2B). People with "
        u"phenylketonuria must avoid it.",
        Caution },
    { u"en:e952",
        u"Cyclamates (E952)",
        u"Artificial sweetener often blended with saccharin. Banned in the US since 1969 after studies in rats, though permitted in the EU and "
        u"many other countries.",
        Caution },
    { u"en:e954",
        u"Saccharin (E954)",
        u"One of the oldest artificial sweeteners, several hundred times sweeter than sugar. An early cancer warning from rat studies was "
        u"withdrawn, as the effect does not apply to humans.",
        Moderate },
    { u"en:e955",
        u"Sucralose (E955)",
        u"Artificial sweetener made from sugar and about 600 times sweeter. Recent studies question its effects on gut bacteria and the "
        u"compounds it can form when heated.",
        Moderate },
    { u"en:e960",
        u"Steviol Glycosides (E960)",
        u"Sweetener extracted from the leaves of the stevia plant, many times sweeter than sugar. Generally considered safe.",
        Safe },
    { u"en:e961",
        u"Neotame (E961)",
        u"Artificial sweetener related to aspartame and thousands of times sweeter than sugar. It is used in tiny amounts, and fewer long-term "
        u"studies exist than for older sweeteners.",
        Moderate },
    { u"en:e962",
        u"Aspartame-Acesulfame Salt (E962)",
        u"Sweetener made of aspartame and acesulfame joined in one salt. It shares aspartame's concerns, and people with phenylketonuria "
        u"must avoid it.",
        Caution },
    { u"en:e965",
        u"Maltitol (E965)",
        u"Sugar alcohol used in sugar-free sweets and chocolate. It raises blood sugar more than most sugar alcohols and can have a laxative "
        u"effect.",
        Moderate },
    { u"en:e966", u"Lactitol (E966)", u"Sugar alcohol made from milk sugar, used in sugar-free foods. Large amounts can have a laxative effect.", Moderate },
    { u"en:e967", u"Xylitol (E967)", u"Sugar alcohol sweetener that does not cause tooth decay. Generally safe in moderate amounts.", Safe },
    { u"en:e968",
        u"Erythritol (E968)",
        u"Sugar alcohol with almost no calories, found naturally in some fruits. A 2023 study linked high blood levels of it to heart attack and "
        u"stroke, which is being studied further.",
        Moderate },

    // Modified starches.
    { u"en:e1400", u"Dextrin (E1400)", u"Starch broken down by roasting, used as a thickener and binder. Generally safe.", Safe },
    { u"en:e1401", u"Acid-Treated Starch (E1401)", u"Starch treated with acid to change how it thickens and gels. Generally safe.", Safe },
    { u"en:e1404",
        u"Oxidized Starch (E1404)",
        u"Starch treated with an oxidizing agent so that it sticks well and sets softly, used in batters and coatings. Generally safe.",
        Safe },
    { u"en:e1410", u"Monostarch Phosphate (E1410)", u"Starch modified with phosphate into a thickener that holds up in the freezer. Generally safe.", Safe },
    { u"en:e1412", u"Distarch Phosphate (E1412)", modifiedStarch, Safe },
    { u"en:e1414",
        u"Acetylated Distarch Phosphate (E1414)",
        u"Modified starch that keeps sauces and fillings thick through heating and freezing. Generally considered safe.",
        Safe },
    { u"en:e1420", u"Acetylated Starch (E1420)", modifiedStarch, Safe },
    { u"en:e1422",
        u"Acetylated Distarch Adipate (E1422)",
        u"Modified starch widely used to thicken sauces, soups, yogurts and desserts. Generally considered safe.",
        Safe },
    { u"en:e1450",
        u"Starch Sodium Octenyl Succinate (E1450)",
        u"Modified starch used as an emulsifier, for example to carry flavors and vitamins in drinks. Generally considered safe.",
        Safe },
};

} // namespace additiverows
} // namespace

// Gives a fixed identifier for a level, not a text for the user: it is not translated, and its
// last part starts with a small letter, unlike the C++ enumerator, so Moderate becomes
// "AdditiveConcernLevel.moderate". Code that compares or keeps these strings depends on the exact
// spelling, so renaming an enumerator is no reason to change them.
QString toString(AdditiveConcernLevel level)
{
    // There is no default label on purpose of the check it allows: with the usual warnings on, a
    // compiler reports an enumerator that a switch over an enum leaves out. Adding a fourth level
    // then points to this switch and to the one in concernColor, where a default label would hide
    // the gap.
    switch (level) {
    case AdditiveConcernLevel::Safe:
        return u"AdditiveConcernLevel.safe"_s;
    case AdditiveConcernLevel::Moderate:
        return u"AdditiveConcernLevel.moderate"_s;
    case AdditiveConcernLevel::Caution:
        return u"AdditiveConcernLevel.caution"_s;
    }
    // Reached just for a value that is none of the enumerators, such as a number cast to the enum.
    // The result is a null QString, for which isEmpty() is true.
    return {};
}

// Packs the colour as 0xAARRGGBB, the layout of Qt's QRgb, so the value can be used where Qt takes
// such a number. The leading FF makes all of these colours fully opaque. A colour written without
// it, as 0x2E7D32, would have an alpha of zero and be invisible wherever alpha is respected.
quint32 concernColor(AdditiveConcernLevel level)
{
    switch (level) {
    case AdditiveConcernLevel::Safe:
        // Reads as alpha 255, red 46, green 125 and blue 50. The same number stands again after
        // the switch, so a new green has to be entered in both places.
        return 0xFF2E7D32;
    case AdditiveConcernLevel::Moderate:
        // Reads as alpha 255, red 239, green 108 and blue 0, the orange between the other two
        // levels.
        return 0xFFEF6C00;
    case AdditiveConcernLevel::Caution:
        // Reads as alpha 255, red 198, green 40 and blue 40.
        return 0xFFC62828;
    }
    // A value outside the enumerators gets the green of Safe, since the function has to return
    // some colour and has no way to report a failure. toString differs here: for the same value it
    // returns a null string, which a caller can tell from a real level.
    return 0xFF2E7D32;
}

// Builds the hash on the first call and returns the same object on later ones, so that call
// carries the cost of copying all rows and the others cost next to nothing. The reference stays
// valid until static objects are destroyed at program exit, and callers may keep it. A QHash has
// no useful order: code that lists the additives has to sort them itself, as the order of the
// array above is lost here.
const QHash<QString, AdditiveInfo> &additiveTable()
{
    // A lambda called on the spot lets the hash be filled with a loop and still be const
    // afterwards. C++ runs the initialiser of a local static once, even if several threads make
    // the first call together; the others wait until it is done, so nobody sees a half-filled
    // table.
    static const QHash<QString, AdditiveInfo> table = [] {
        QHash<QString, AdditiveInfo> rows;
        // Makes room for all rows up front, so the hash does not have to grow and rehash during
        // the loop. std::size takes the count from the array itself, and a new row needs no number
        // changed here.
        rows.reserve(std::size(additiverows::all));
        for (const AdditiveRow &row : additiverows::all) {
            // toString() copies the characters out of the literals, so two rows with a shared note
            // end up with separate strings. insert replaces the value of a key that is already
            // there without any message: if "en:e330" stood in the array twice, the later row
            // would win and the hash would hold one entry fewer than the array has rows.
            rows.insert(row.key.toString(), AdditiveInfo { row.name.toString(), row.description.toString(), row.level });
        }
        return rows;
    }();
    return table;
}

// Lower-cases a copy of the tag and looks for exactly that key. A tag with "en:E150a" finds Plain
// Caramel through "en:e150a". There is no step from a sub-number to its main number or back:
// "en:e150" finds nothing, although E150a and E150d are in the table, and "en:e322i" does not fall
// back to the row of E322. An empty tag gives nothing as well, because no row has an empty key.
std::optional<AdditiveInfo> lookupAdditive(const QString &tag)
{
    // Bound by reference, since a plain auto would make a QHash object of its own on each lookup.
    // The first lookup of the program triggers the building of the table here.
    const auto &table = additiveTable();
    // constFind neither inserts nor detaches. Reading with value() or operator[] would not do
    // instead: for an unknown key these give a default AdditiveInfo, whose level is Safe, and an
    // unknown additive would look like a harmless one. toLower() follows fixed Unicode rules
    // rather than the system's language, so keys match the same way on every machine.
    const auto found = table.constFind(tag.toLower());
    if (found == table.cend()) {
        // Leaves it to the caller to tell an unknown tag from one rated Safe; getAdditives does so
        // by leaving the tag out.
        return std::nullopt;
    }
    // Hands out a copy, which the caller may change or move from without touching the table. The
    // copy is cheap, as QString shares its characters until one side is modified, so the long
    // notes are not duplicated for each lookup.
    return *found;
}

// Walks the tags once and keeps those with a row. For "en:E330", "en:sugar" and "en:e621" the
// result has two entries: Citric Acid with the tag "en:E330", its capital kept, and then MSG with
// "en:e621". The result can therefore be shorter than the input, and positions in the two lists
// must not be matched up; use the tag in each entry for that. An empty list gives an empty list.
QList<TaggedAdditive> getAdditives(const QStringList &tags)
{
    QList<TaggedAdditive> additives;
    for (const QString &tag : tags) {
        // The optional is declared in the condition, so it exists just for this tag and the body
        // runs only when a row was found. It is not const, because the next line moves out of it.
        if (auto info = lookupAdditive(tag)) {
            // The move takes the strings from the optional, which is lookupAdditive's own copy, so
            // the table keeps its texts. The tag is copied rather than moved, as it belongs to the
            // caller's list. It is stored as given, not in the lower-case form used for the
            // search.
            additives.append({ tag, std::move(*info) });
        }
    }
    return additives;
}

} // namespace bw
