#pragma once

// The app's named colours. Screens name a colour by its role, never by its
// value; the two sets below are the light and the dark theme.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QMetaType>
#include <QObject>
#include <array>

namespace vallora {

class CoresApp {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor primaria MEMBER primaria)
    Q_PROPERTY(QColor sobrePrimaria MEMBER sobrePrimaria)
    Q_PROPERTY(QColor primariaSuave MEMBER primariaSuave)
    Q_PROPERTY(QColor destaque MEMBER destaque)
    Q_PROPERTY(QColor sobreDestaque MEMBER sobreDestaque)
    Q_PROPERTY(QColor alertaFundo MEMBER alertaFundo)
    Q_PROPERTY(QColor alertaTexto MEMBER alertaTexto)
    Q_PROPERTY(QColor fundo MEMBER fundo)
    Q_PROPERTY(QColor superficie MEMBER superficie)
    Q_PROPERTY(QColor superficieAlta MEMBER superficieAlta)
    Q_PROPERTY(QColor texto MEMBER texto)
    Q_PROPERTY(QColor textoSecundario MEMBER textoSecundario)
    Q_PROPERTY(QColor borda MEMBER borda)
    Q_PROPERTY(QColor contorno MEMBER contorno)
    Q_PROPERTY(QColor divisor MEMBER divisor)
    Q_PROPERTY(QColor sucesso MEMBER sucesso)
    Q_PROPERTY(QColor erro MEMBER erro)
    Q_PROPERTY(QColor erroFundo MEMBER erroFundo)
    Q_PROPERTY(QColor erroTexto MEMBER erroTexto)
    Q_PROPERTY(QColor reservaFundo MEMBER reservaFundo)
    Q_PROPERTY(QColor reservaTexto MEMBER reservaTexto)
    Q_PROPERTY(QColor ocupacao MEMBER ocupacao)
    Q_PROPERTY(QColor ocupacaoTrilha MEMBER ocupacaoTrilha)
    Q_PROPERTY(QColor realce MEMBER realce)
    Q_PROPERTY(QColor sobreRealce MEMBER sobreRealce)

public:
    static constexpr int quantidade = 25;

    QColor primaria;
    QColor sobrePrimaria;
    QColor primariaSuave;
    QColor destaque;
    QColor sobreDestaque;
    QColor alertaFundo;
    QColor alertaTexto;
    QColor fundo;
    QColor superficie;
    QColor superficieAlta;
    QColor texto;
    QColor textoSecundario;
    QColor borda;
    QColor contorno;
    QColor divisor;
    QColor sucesso;
    QColor erro;
    QColor erroFundo;
    QColor erroTexto;
    QColor reservaFundo;
    QColor reservaTexto;
    QColor ocupacao;
    QColor ocupacaoTrilha;
    QColor realce;
    QColor sobreRealce;

    static CoresApp claro();
    static CoresApp escuro();

    // The colours of the theme in force around `objeto` (the theme of its QML
    // engine); the light set when there is none.
    static CoresApp de(const QObject* objeto);

    // Each colour interpolated linearly towards `outro` at `t` (0..1); this set
    // unchanged without another set.
    CoresApp lerp(const CoresApp* outro, double t) const;

    // The 25 colours in declared order.
    std::array<QColor, quantidade> emOrdem() const;
    static CoresApp deOrdem(const std::array<QColor, quantidade>& cores);

    friend bool operator==(const CoresApp& a, const CoresApp& b) {
        return a.emOrdem() == b.emOrdem();
    }
};

} // namespace vallora

Q_DECLARE_METATYPE(vallora::CoresApp)
