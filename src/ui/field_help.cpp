// Tooltips of the input boxes, caption symbols and the help page.
#include "ui/field_help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <array>

#include "calc/checks.h"
#include "model/input_fields.h"
#include "text/markup.h"

namespace vornak {

namespace {

// One help row for each project file key. FieldToolTip turns it into the lines of a tooltip, and
// the field table may replace or extend its Range.
struct TFieldHelp {
    // Compared exactly with the key FieldToolTip is given, and also used to look up the field
    // table entry for the unit and the bound.
    const char* Key;
    // UTF-8 text that becomes the first line of the tooltip.
    const char* Meaning;
    const char* Range;  // empty where any text goes
    // An empty string leaves out the tooltip's "Propis" line.
    const char* Clause;
};

// Ranges are what the calculation accepts (for dimensions also the field table's bound, added
// below); the values in brackets are the usual choices.
constexpr TFieldHelp kFieldHelp[] = {
    {"Projekt", "Naziv projekta; ispisuje se u izvještaju i u zaglavlju nacrta.", "", ""},
    {"Gradjevina", "Naziv građevine; ispisuje se u izvještaju i u zaglavlju nacrta.", "", ""},
    {"Pozicija", "Oznaka pozicije temelja; predlaže ime datoteke projekta i izvoza.", "", ""},
    {"Projektant", "Ime projektanta; prazno polje izostavlja redak u izvještaju.", "", ""},
    {"Kontrolirao",
     "Ime inženjera koji je kontrolirao proračun; ispisuje se u zaglavlju nacrta i na naslovnoj "
     "stranici izvještaja.",
     "", ""},
    {"Tvrtka", "Tvrtka projektanta; ispisuje se u zaglavlju nacrta i na naslovnoj stranici izvještaja.", "",
     ""},
    {"BrojNacrta", "Broj nacrta u zaglavlju nacrta.", "", ""},
    {"Revizija", "Oznaka revizije nacrta i izvještaja (npr. 0, A, R1).", "", ""},
    {"Datum",
     "Datum nacrta i izvještaja, kako ga ured piše (npr. 17.12.2026); prazno polje u izvještaju daje "
     "današnji datum.",
     "", ""},
    {"Tip", "Oblik temelja: pravokutni (prizma), stepenasti (dva bloka) ili piramidalni (kosa gornja ploha).",
     "", "HRN EN 1992-1-1, 9.8.2"},
    {"B", "Duljina temelja u smjeru x; šipke smjera x (poz. uz B) leže duž nje.", "B > 0 i B > b_x",
     "HRN EN 1997-1, 6.5.2 (efektivna dimenzija B - 2e_x)"},
    {"L", "Širina temelja u smjeru y; šipke smjera y leže duž nje.", "L > 0 i L > b_y",
     "HRN EN 1997-1, 6.5.2 (efektivna dimenzija L - 2e_y)"},
    {"H", "Ukupna visina temelja; iz nje slijedi statička visina d.",
     "H > 0, na rubu najmanje 2 c_nom + 50 mm", "HRN EN 1992-1-1, 6.1, 6.2.2 i 6.4"},
    {"Bc", "Dimenzija stupa u smjeru x; stup je centričan.", "0 < b_x < B",
     "HRN EN 1992-1-1, 6.4.2 (kontrolni opseg)"},
    {"Lc", "Dimenzija stupa u smjeru y; stup je centričan.", "0 < b_y < L",
     "HRN EN 1992-1-1, 6.4.2 (kontrolni opseg)"},
    {"Df", "Dubina temeljenja: od terena do dna temelja.", "Df ≥ 0",
     "HRN EN 1997-1, Dodatak D (nadsloj q' = γ_z · Df)"},
    {"GamaZasip", "Zapreminska težina zasipa iznad temelja.", "> 0 (18 do 20)",
     "HRN EN 1997-1, Dodatak D (q'); HRN EN 1990, 6.4.3.2"},
    {"GamaBet", "Zapreminska težina armiranog betona.", "> 0 (25)", "HRN EN 1991-1-1, Dodatak A"},
    {"B1", "Gornja stepenica stepenastog temelja, dimenzija u smjeru x.", "b_x ≤ B1 < B",
     "HRN EN 1992-1-1, 6.1 (visina presjeka na stepenici)"},
    {"L1", "Gornja stepenica stepenastog temelja, dimenzija u smjeru y.", "b_y ≤ L1 < L",
     "HRN EN 1992-1-1, 6.1 (visina presjeka na stepenici)"},
    {"H1", "Visina donjeg bloka stepenastog temelja.", "0 < H1 < H", "HRN EN 1992-1-1, 6.1 i 6.2.2"},
    {"H0", "Visina vertikalnog ruba piramidalnog temelja.", "0 < H0 < H", "HRN EN 1992-1-1, 6.1 i 6.2.2"},
    {"Bt", "Gornja ploha piramidalnog temelja, dimenzija u smjeru x.", "b_x ≤ Bt < B",
     "HRN EN 1992-1-1, 6.1 (visina presjeka na kosini)"},
    {"Lt", "Gornja ploha piramidalnog temelja, dimenzija u smjeru y.", "b_y ≤ Lt < L",
     "HRN EN 1992-1-1, 6.1 (visina presjeka na kosini)"},
    {"GamaG", "Parcijalni faktor vlastite težine temelja i zasipa kad djeluje nepovoljno.", "> 0 (1,35)",
     "HRN EN 1990, Dodatak A1, tablica A1.2(B)"},
    {"GamaF", "Prosječni parcijalni faktor opterećenja: karakteristične sile = proračunske / γ_F.",
     "> 0 (1,35 do 1,40)", "HRN EN 1990, 6.5.3 (GSU)"},
    {"Wk", "Dopuštena računska širina pukotina.", "> 0 (0,2 do 0,4)",
     "HRN EN 1992-1-1, 7.3.1, tablica 7.1N; 7.3.3"},
    {"Beton", "Razred čvrstoće betona; daje f_ck i f_ctm.", "C12/15 do C50/60",
     "HRN EN 1992-1-1, 3.1.2, tablica 3.1"},
    {"Fyk", "Karakteristična granica popuštanja armature B500B.", "> 0 (500)",
     "HRN EN 1992-1-1, 3.2.2 i Dodatak C"},
    {"GamaC", "Parcijalni faktor za beton.", "> 0 (1,50)", "HRN EN 1992-1-1, 2.4.2.4, tablica 2.1N"},
    {"GamaS", "Parcijalni faktor za armaturu.", "> 0 (1,15)", "HRN EN 1992-1-1, 2.4.2.4, tablica 2.1N"},
    {"AlfaCC", "Koeficijent dugotrajnih učinaka na tlačnu čvrstoću betona.", "> 0 (1,00 ili 0,85)",
     "HRN EN 1992-1-1, 3.1.6 (1)"},
    {"Cnom", "Nazivni zaštitni sloj betona do armature.", "20 do 150 (za beton na tlu najmanje 75)",
     "HRN EN 1992-1-1, 4.4.1"},
    {"MinFi", "Najmanji promjer šipki koji izbor armature smije uzeti.", "cijeli broj (10 do 28)",
     "HRN EN 1992-1-1, 9.8.2.1"},
    {"SMax", "Najveći razmak šipki.", "najmanji razmak do 1000 (250)",
     "HRN EN 1992-1-1, 9.3.1.1 (3); 7.3.3, tablica 7.3N"},
    {"SMin", "Najmanji razmak šipki, da se beton može ugraditi.", "> 0 (100)", "HRN EN 1992-1-1, 8.2"},
    {"Metoda",
     "Kako se dobiva nosivost tla: zadana σ_Rd ili proračun po Dodatku D (drenirano ili nedrenirano).", "",
     "HRN EN 1997-1, 6.5.2 i Dodatak D"},
    {"SigmaRd", "Zadana proračunska nosivost tla (iz geotehničkog elaborata).", "> 0",
     "HRN EN 1997-1, 6.5.2.2"},
    {"FiK", "Karakteristični kut unutarnjeg trenja tla.", "0 do 60",
     "HRN EN 1997-1, Dodatak D.4 (drenirano)"},
    {"Ck", "Karakteristična efektivna kohezija tla.", "≥ 0", "HRN EN 1997-1, Dodatak D.4 (drenirano)"},
    {"Cu", "Karakteristična nedrenirana posmična čvrstoća tla.", "> 0",
     "HRN EN 1997-1, Dodatak D.3 (nedrenirano)"},
    {"GamaTla", "Zapreminska težina tla ispod temelja; kod podzemne vode uronjena težina.", "> 0",
     "HRN EN 1997-1, Dodatak D.4 (član 0,5 γ' B' N_γ)"},
    {"GamaFi", "Parcijalni faktor za tan φ'.", "> 0 (1,00 ili 1,25)",
     "HRN EN 1997-1, Dodatak A, tablica A.4"},
    {"GamaCef", "Parcijalni faktor za efektivnu koheziju c'.", "> 0 (1,00 ili 1,25)",
     "HRN EN 1997-1, Dodatak A, tablica A.4"},
    {"GamaCu", "Parcijalni faktor za nedreniranu čvrstoću c_u.", "> 0 (1,00 ili 1,40)",
     "HRN EN 1997-1, Dodatak A, tablica A.4"},
    {"GamaRv", "Parcijalni faktor otpornosti nosivosti tla.", "> 0 (1,00 ili 1,40)",
     "HRN EN 1997-1, Dodatak A, tablica A.5"},
    {"Es", "Modul stišljivosti tla ispod temelja.", "> 0", "HRN EN 1997-1, 6.6.2 i Dodatak F"},
    {"NiTla", "Poissonov koeficijent tla.", "0 do 0,5", "HRN EN 1997-1, Dodatak F.2"},
    {"SDop", "Dopušteno slijeganje temelja.", "> 0 (25 do 50)", "HRN EN 1997-1, 2.4.8 i Dodatak H"},
    {"X", "Koordinata x osi temelja na gradilištu; temelj se na to mjesto postavlja u IFC modelu.", "", ""},
    {"Y", "Koordinata y osi temelja na gradilištu; temelj se na to mjesto postavlja u IFC modelu.", "", ""},
    {"Z", "Apsolutna kota terena iznad temelja (nula crteža); dno temelja je na Z - Df.", "", ""},
    {"Kut", "Zakret osi x temelja od osi x gradilišta, suprotno od kazaljke na satu.", "", ""},
};

// What each check compares, in the help page's HTML; the names, sections and clauses stand in the
// checks table.
constexpr std::array<const char*, kChecks.size()> kCheckConditions = {
    "σ<sub>Ed</sub> ≤ σ<sub>Rd</sub> na efektivnoj površini A' = B' · L'",
    "rezultanta unutar B/3 i L/3",
    "A<sub>s,req</sub> ≤ A<sub>s,prov</sub>, A<sub>s,min</sub>",
    "v<sub>Ed</sub> ≤ v<sub>Rd,c</sub> na opsegu do 2d",
    "v<sub>Ed,0</sub> ≤ v<sub>Rd,max</sub>",
    "V<sub>Ed</sub> ≤ V<sub>Rd,c</sub> na d od lica stupa",
    "l<sub>bd</sub> ≤ raspoloživa duljina",
    "e<sub>x</sub>/B + e<sub>y</sub>/L ≤ 1/6",
    "s ≤ s<sub>dop</sub>",
    "σ<sub>s</sub> ≤ 0,8 f<sub>yk</sub>, razmak i promjer šipki",
};

// The length is passed explicitly, so the view does not need a terminating null.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One row per entry of kChecks, in kChecks order. The condition comes from kCheckConditions by the
// check's Id, not by its position, so that array must be ordered by Id.
QString ChecksTableHtml() {
    QString html = QStringLiteral(
        "<table border='1' cellspacing='0' cellpadding='3'>"
        "<tr><th>Provjera</th><th>Uvjet</th><th>Propis</th></tr>");
    // Each Id, cast to an index, must be below kChecks.size() to fall inside kCheckConditions; the
    // array's declared size ties the two lengths together.
    for (const TCheckInfo& c : kChecks)
        html += QStringLiteral("<tr><td>") + FromView(c.Name) + QStringLiteral("</td><td>") +
                QString::fromUtf8(kCheckConditions[static_cast<std::size_t>(c.Id)]) +
                QStringLiteral("</td><td>") + FromView(c.Clause) + QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table>");
}

}  // namespace

// Searches kFieldHelp in order, and the first row whose key matches builds the tooltip: the
// meaning, then a unit line, a range line and a clause line, each only when it has text. For
// example, "Projekt" has no range or clause in its row, so unless the field table gives it a unit
// or a checked bound, its tooltip is the meaning alone.
QString FieldToolTip(const QString& key) {
    for (const TFieldHelp& h : kFieldHelp) {
        if (key != QLatin1String(h.Key)) continue;
        QString tip = QString::fromUtf8(h.Meaning);
        // A null result, when the field table has no entry for the key, leaves the tooltip without
        // a unit and keeps the row's text range as written.
        const TInputField* field = FindInputField(h.Key);
        // The field table writes units in markup, and MarkupToUnicode turns them into readable
        // symbols. An empty unit adds no "Jedinica" line.
        const QString unit =
            field != nullptr ? QString::fromStdU16String(MarkupToUnicode(field->Unit)) : QString();
        if (!unit.isEmpty()) tip += QStringLiteral("\nJedinica: ") + unit;
        QString range = QString::fromUtf8(h.Range);
        // Only a bound the field table marks as checked changes the text range. Otherwise the
        // row's own Range stands.
        if (field != nullptr && field->Bound.Checked()) {
            // The range the validation accepts, from the field table; a typical value in brackets stays.
            const TFieldBound& bound = field->Bound;
            // Uses QString::number's default format with a decimal comma, as the report writes
            // numbers: 0.5 becomes "0,5" and 1000 stays "1000".
            auto number = [](double v) {
                return QString::number(v).replace(QLatin1Char('.'), QLatin1Char(','));
            };
            // A symmetric bound is shown as a largest magnitude. Min = -30 and Max = 30 with an
            // empty Range gives "po iznosu najviše 30 " followed by the unit. When the row already
            // has text, ", najviše 30 ..." is appended to it instead.
            if (bound.Min == -bound.Max) {
                range +=
                    (range.isEmpty() ? QStringLiteral("po iznosu najviše ") : QStringLiteral(", najviše ")) +
                    number(bound.Max) + QStringLiteral(" ") + unit;
            } else {
                // Otherwise the bound replaces the row's text, and only a bracketed typical value
                // survives. Range "> 0 (1,35)" with bound 0.5 to 3 gives typical = 4, mid(4) =
                // "(1,35)", and so "0,5 do 3 (1,35)". Without a "(" the row's text is dropped
                // entirely.
                const qsizetype typical = range.indexOf(QLatin1Char('('));
                range = number(bound.Min) + QStringLiteral(" do ") + number(bound.Max) +
                        (typical >= 0 ? QStringLiteral(" ") + range.mid(typical) : QString());
            }
        }
        // A row with no Range text and no checked bound gets no "Dopušteno" line.
        if (!range.isEmpty()) tip += QStringLiteral("\nDopušteno: ") + range;
        // Checks the first character, so an empty clause adds nothing.
        if (*h.Clause != '\0') tip += QStringLiteral("\nPropis: ") + QString::fromUtf8(h.Clause);
        // Returns at the first match, so a later row with the same key would never be used.
        return tip;
    }
    // An unknown key gives an empty string, which leaves the box without a tooltip text.
    return QString();
}

// Applies the rules in order to a copy of the caption. Each rule replaces every match before the
// next one runs. The lookbehind only rejects a letter or a digit, so "gama_c" becomes "γ_c" while
// "gamaX" stays as it is. "fi'" needs no lookahead because the apostrophe ends it. "ni" is
// replaced only at the start of the caption, "st." only when it is the whole caption, and "kN/m3"
// only when no digit follows.
QString CaptionSymbols(const QString& caption) {
    // Whole words only ("gama" is the Greek letter, never part of a word); an underscore before a
    // subscript or after a symbol counts as a separator.
    static const struct {
        QRegularExpression From;
        QString To;
    } kRules[] = {
        {QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])gama(?![\\p{L}\\d])")), QStringLiteral("γ")},
        {QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])fi'")), QStringLiteral("φ'")},
        {QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])alfa(?![\\p{L}\\d])")), QStringLiteral("α")},
        {QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])sigma(?![\\p{L}\\d])")), QStringLiteral("σ")},
        {QRegularExpression(QStringLiteral("^ni(?![\\p{L}\\d])")), QStringLiteral("ν")},
        {QRegularExpression(QStringLiteral("kN/m3(?!\\d)")), QStringLiteral("kN/m³")},
        {QRegularExpression(QStringLiteral("^st\\.$")), QStringLiteral("°")},
    };
    QString text = caption;
    for (const auto& rule : kRules)
        text.replace(rule.From, rule.To);
    return text;
}

// Two fixed HTML pieces with the checks table between them. The table is built again on every call
// from kChecks and kCheckConditions.
QString HelpPageHtml() {
    return QStringLiteral(
               "<h2>Vornak - kratka pomoć</h2>"
               "<p>Vornak dimenzionira i provjerava jedan armiranobetonski temelj samac pod stupom prema "
               "HRN EN 1990, HRN EN 1992-1-1 i HRN EN 1997-1.</p>"
               "<h3>Rad u prozoru</h3>"
               "<ol><li><b>Ulazni podaci</b>: geometrija, materijali, tlo i parcijalni faktori. Pokazivač "
               "miša na "
               "polju pokazuje značenje, jedinicu, dopušteni raspon i članak propisa.</li>"
               "<li><b>Opterećenja</b>: do 30 proračunskih kombinacija (N, M<sub>x</sub>, M<sub>y</sub> na "
               "vrhu "
               "temelja).</li>"
               "<li><b>Rezultati proračuna</b>: pregled iskoristivosti deset provjera (crta označava 100 %, "
               "zeleno "
               "zadovoljava, crveno ne zadovoljava), mjerodavna kombinacija i vrijednosti; klik na redak "
               "otvara "
               "poglavlje izvještaja. Popis poglavlja lijevo vodi kroz izvještaj.</li>"
               "<li><b>Crtež / nacrt armature</b>: kotačić povećava oko pokazivača, povlačenje pomiče, "
               "dvoklik "
               "prikazuje cijeli crtež, 1:1 prikazuje crtež u mjerilu na zaslonu, Ctrl+C kopira crtež (SVG i "
               "PNG), "
               "Ctrl+P ga ispisuje.</li></ol>"
               "<p>Dok su svi podaci ispravni, proračun se ponavlja sam nakon svake izmjene (izbornik "
               "Proračun &gt; "
               "Automatski proračun); F5 računa odmah.</p>"
               "<h3>Provjere</h3>") +
           ChecksTableHtml() +
           QStringLiteral(
               "<h3>Tipke</h3>"
               "<p>F1 pomoć, F5 proračun, Ctrl+N novi, Ctrl+O otvori, Ctrl+S spremi, Ctrl+Shift+S spremi "
               "kao, "
               "Ctrl+Z / Ctrl+Shift+Z poništi / ponovi, Ctrl+P ispis, Ctrl+Q izlaz.</p>");
}

// Keeps at most one help window through a static QPointer, which becomes null once the dialog is
// deleted. If the window is still open, it is brought to the front instead of creating a second
// one.
void ShowHelpPage(QWidget* parent) {
    static QPointer<QDialog> shown;
    if (shown) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto* dialog = new QDialog(parent);
    // Closing deletes the dialog, which clears `shown`, so the next call builds a fresh window. As
    // a child of `parent`, it is also deleted with its parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("HelpPage"));
    dialog->setWindowTitle(QStringLiteral("Vornak - pomoć"));
    auto* layout = new QVBoxLayout(dialog);
    // Created without a parent; addWidget moves it into the dialog, which then owns it.
    auto* text = new QTextBrowser;
    text->setHtml(HelpPageHtml());
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so its click arrives as rejected and closes the
    // window, which then deletes it.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(720, 640);
    // Set before show(), so any later call finds this window.
    shown = dialog;
    // Not modal: the call returns at once, and the main window stays usable beside the help.
    dialog->show();
}

}  // namespace vornak
