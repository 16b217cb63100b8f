#pragma once

// The app's licence registry: the texts of the bundled third-party parts (the
// fonts), each read only when the licences are listed, never at start-up.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vallora {

struct EntradaLicenca {
    QStringList pacotes;
    QString texto;
};

class RegistroLicencas {
public:
    using Coletor = std::function<QList<EntradaLicenca>()>;

    static RegistroLicencas& global();

    void adicionar(Coletor coletor);
    // Runs every collector, in the order they were added.
    QList<EntradaLicenca> listar() const;
    qsizetype quantidadeColetores() const { return _coletores.size(); }

private:
    QList<Coletor> _coletores;
};

// The Manrope licence, whose text is the resource at `caminhoLicencaManrope`.
inline constexpr auto caminhoLicencaManrope = ":/assets/fonts/OFL-Manrope.txt";
void registrarLicencaFonte(RegistroLicencas& registro);

} // namespace vallora
