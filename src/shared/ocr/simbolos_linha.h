#pragma once

// What is done with the characters the engine read on one line before the
// line's text is handed over: a character read twice over is read once, and
// a look-alike digit can give way to its letter.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vallora {

// One character of a recognised line, with where it lies across the line's
// image and the characters the engine weighed for it.
struct SimboloLido {
    QString texto;
    int esquerda = 0;
    int direita = 0; // inclusive
    bool comecaPalavra = false;
    // The engine's choices here, its reading included, each with its
    // confidence (0 to 100).
    std::vector<std::pair<QString, float>> alternativas;
};

class SimbolosLinha {
public:
    // A character naming the next one among its alternatives with at least
    // this confidence is taken for a second reading of it.
    static constexpr float confiancaDoDuplicado = 50;
    // A letter offered in the line with at least this confidence stands in
    // for a look-alike digit that the engine would not read alone.
    static constexpr float confiancaDaAlternativa = 30;
    // Alternatives within this much of the reading's confidence leave the
    // character in doubt.
    static constexpr float margemDeDuvida = 10;

    // The engine now and then reads one character twice over, as two that it
    // takes for each other (a 5 as "S5"), which shifts a plate's window by
    // one. A character that overlaps the next one and names it among its own
    // strong alternatives is that same character read early: it is dropped
    // (a word that began with it begins with the next).
    static std::vector<SimboloLido> semDuplicados(std::vector<SimboloLido> simbolos);

    // The group of look-alikes ("O0") a character read as one of its digits
    // belongs to, to be read again alone; nothing for anything else.
    static const QString* grupoAConferir(const SimboloLido& simbolo, const QStringList& grupos);

    // What stands for a digit of `grupo` once read alone among its group
    // (`sozinho`; empty or more than one character: no answer): the letter
    // it reads as alone; with no answer alone, a letter of the group among
    // its strong alternatives in the line; else the digit.
    static QString decidir(const SimboloLido& simbolo, const QString& grupo,
                           const QString& sozinho);

    // The characters a character outside those groups is in doubt between,
    // to be read again alone among them: its reading and its alternatives
    // nearly as strong (a blurred 9 read as I, with S and 9 close behind);
    // nothing when no alternative comes close. A letter of a group never
    // doubts towards the group's digit: the group's own reading decides
    // between those.
    static QString emDuvida(const SimboloLido& simbolo, const QStringList& grupos);

    // What stands for a character in doubt among `duvida` once read alone
    // (`sozinho`): that reading when it is one of them, else its own.
    static QString decidirDuvida(const SimboloLido& simbolo, const QString& duvida,
                                 const QString& sozinho);
};

} // namespace vallora
