/*
 * Holds licence collectors as callbacks and runs them afresh on each listing, so no text is kept
 * between calls.
 */
#include "presentation/app/registro_licencas.h"

#include <QFile>

namespace vallora {

RegistroLicencas& RegistroLicencas::global() {
    static RegistroLicencas registro;
    return registro;
}

void RegistroLicencas::adicionar(Coletor coletor) {
    // An empty std::function would throw when listar() calls it.
    if (coletor)
        _coletores.append(std::move(coletor));
}

QList<EntradaLicenca> RegistroLicencas::listar() const {
    QList<EntradaLicenca> todas;
    for (const Coletor& coletor : _coletores)
        todas.append(coletor());
    return todas;
}

void registrarLicencaFonte(RegistroLicencas& registro) {
    registro.adicionar([] {
        QFile arquivo(QString::fromLatin1(caminhoLicencaManrope));
        QString texto;
        if (arquivo.open(QIODevice::ReadOnly))
            texto = QString::fromUtf8(arquivo.readAll());
        // If the resource does not open, the entry is still listed, with an empty text.
        return QList<EntradaLicenca>{{{QStringLiteral("Manrope")}, texto}};
    });
}

} // namespace vallora
