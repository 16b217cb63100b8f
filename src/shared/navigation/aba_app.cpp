/*
 * Finds a tab's label and path in its row of the enum table, and tells whether a path belongs to a
 * tab.
 */
#include "shared/navigation/aba_app.h"

#include <QSet>

namespace vallora {

QString rotuloDe(AbaApp aba) {
    return detalhe::paraQString(linhaDe(aba).rotulo);
}

QString caminhoDe(AbaApp aba) {
    const std::string_view c = linhaDe(aba).caminho;
    return QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
}

bool ehCaminhoDeAba(const QString& caminho) {
    // Built once, on the first call, through `caminhoDe`, so the paths are not repeated here.
    static const QSet<QString> caminhos = [] {
        QSet<QString> s;
        for (const AbaApp aba : membrosDe<AbaApp>()) {
            s.insert(caminhoDe(aba));
        }
        return s;
    }();
    return caminhos.contains(caminho);
}

} // namespace vallora
