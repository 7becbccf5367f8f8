/*
 * Builds load cases from the category table. FindActionCategory scans ActionCategories and
 * compares codes letter by letter, folding only ASCII capitals. VariableAction copies the matched
 * category's code and psi factors into a new variable action. PermanentAction leaves the kind at
 * its permanent default, with an empty category and group and zero factors.
 */
#include "model/actions.h"

#include <utility>

namespace vornak {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

const TActionCategory* FindActionCategory(std::string_view code) {
    for (const TActionCategory& c : ActionCategories) {
        if (SameText(c.Code, code)) return &c;
    }
    return nullptr;
}

TAction VariableAction(std::string naziv, std::string_view category, double n, double mx, double my,
                       std::string grupa) {
    const TActionCategory* c = FindActionCategory(category);
    // An unknown or empty code falls back to the first row, category "A" with 0.7, 0.5 and 0.3.
    if (c == nullptr) c = &ActionCategories[0];
    TAction a;
    a.Naziv = std::move(naziv);
    a.Vrsta = akVariable;
    // The table's spelling is stored, so "snijeg" is saved as "Snijeg".
    a.Kategorija = std::string(c->Code);
    a.Psi0 = c->Psi0;
    a.Psi1 = c->Psi1;
    a.Psi2 = c->Psi2;
    a.Grupa = std::move(grupa);
    a.N = n;
    a.Mx = mx;
    a.My = my;
    return a;
}

TAction PermanentAction(std::string naziv, double n, double mx, double my) {
    TAction a;
    a.Naziv = std::move(naziv);
    a.N = n;
    a.Mx = mx;
    a.My = my;
    return a;
}

}  // namespace vornak
