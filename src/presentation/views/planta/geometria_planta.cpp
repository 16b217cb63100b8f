#include "presentation/views/planta/geometria_planta.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vallora {

namespace {

// Turns a point clockwise on screen (y grows downwards) by `graus`. Quarter
// turns use exact sines and cosines, so a spot at 0, 90, 180 or 270 degrees
// keeps exact corners and edges.
QPointF girar(QPointF p, double graus) {
    const double g = GeometriaPlanta::normalizarGraus(graus);
    double c = 0, s = 0;
    if (g == 0) {
        c = 1;
    } else if (g == 90) {
        s = 1;
    } else if (g == 180) {
        c = -1;
    } else if (g == 270) {
        s = -1;
    } else {
        const double a = graus * std::numbers::pi / 180.0;
        c = std::cos(a);
        s = std::sin(a);
    }
    return {p.x() * c - p.y() * s, p.x() * s + p.y() * c};
}

// Rounding noise of a turned frame is kept off the edges, which count as
// inside.
constexpr double ruidoBorda = 1e-9;

bool ehDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Digit texts are compared and counted up as text, so a number of any length
// stays exact.
QString semZerosAEsquerda(const QString& digitos) {
    qsizetype i = 0;
    while (i + 1 < digitos.size() && digitos[i] == u'0')
        ++i;
    return digitos.mid(i);
}

bool menorNumero(const QString& a, const QString& b) {
    const QString x = semZerosAEsquerda(a);
    const QString y = semZerosAEsquerda(b);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

QString maisUm(QString digitos) {
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != u'9') {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
        digitos[i] = u'0';
    }
    return u'1' + digitos;
}

QString preencher(const QString& digitos, qsizetype largura) {
    return digitos.size() >= largura ? digitos : QString(largura - digitos.size(), u'0') + digitos;
}

// The first multiple of the snap step in [menor, maior] nearest to `valor`
// when `valor` lies outside; `valor` itself when it lies inside or when no
// multiple fits.
double encaixadoEntre(double valor, double menor, double maior) {
    const double passo = GeometriaPlanta::passo;
    if (valor < menor) {
        const double acima = std::ceil(menor / passo) * passo;
        return acima <= maior ? acima : valor;
    }
    if (valor > maior) {
        const double abaixo = std::floor(maior / passo) * passo;
        return abaixo >= menor ? abaixo : valor;
    }
    return valor;
}

} // namespace

QPointF GeometriaPlanta::centro(const Vaga& vaga) {
    return {vaga.x, vaga.y};
}

QPointF GeometriaPlanta::paraLocal(const Vaga& vaga, QPointF cena) {
    return girar(cena - centro(vaga), -vaga.rotacao);
}

QPointF GeometriaPlanta::paraCena(const Vaga& vaga, QPointF local) {
    return centro(vaga) + girar(local, vaga.rotacao);
}

bool GeometriaPlanta::contem(const Vaga& vaga, QPointF cena, double folga) {
    const QPointF q = paraLocal(vaga, cena);
    return std::abs(q.x()) <= vaga.largura / 2 + folga + ruidoBorda &&
           std::abs(q.y()) <= vaga.altura / 2 + folga + ruidoBorda;
}

QPointF GeometriaPlanta::alca(const Vaga& vaga) {
    return paraCena(vaga, {vaga.largura / 2, vaga.altura / 2});
}

QPointF GeometriaPlanta::centroDuplicata(const Vaga& vaga) {
    return paraCena(vaga, {vaga.largura + folgaDuplicata, 0});
}

std::optional<QRectF> GeometriaPlanta::limites(const QList<Vaga>& vagas) {
    if (vagas.isEmpty())
        return std::nullopt;
    double esquerda = 0, topo = 0, direita = 0, base = 0;
    bool primeira = true;
    for (const Vaga& v : vagas) {
        const double meio = std::hypot(v.largura, v.altura) / 2;
        if (primeira) {
            esquerda = v.x - meio;
            topo = v.y - meio;
            direita = v.x + meio;
            base = v.y + meio;
            primeira = false;
            continue;
        }
        esquerda = std::min(esquerda, v.x - meio);
        topo = std::min(topo, v.y - meio);
        direita = std::max(direita, v.x + meio);
        base = std::max(base, v.y + meio);
    }
    return QRectF(QPointF(esquerda, topo), QPointF(direita, base));
}

double GeometriaPlanta::encaixar(double valor) {
    // std::round takes halves away from zero; + 0.0 turns -0 into 0.
    return std::round(valor / passo) * passo + 0.0;
}

QPointF GeometriaPlanta::limitarAoCanvas(QPointF ponto) {
    return {std::clamp(ponto.x(), 0.0, canvas.width()),
            std::clamp(ponto.y(), 0.0, canvas.height())};
}

double GeometriaPlanta::normalizarGraus(double graus) {
    double r = std::fmod(graus, 360.0);
    if (r < 0)
        r += 360.0;
    // A tiny negative angle would come out as 360 after the addition.
    if (r >= 360.0)
        r -= 360.0;
    return r + 0.0;
}

QString GeometriaPlanta::proximoIdentificador(const QString& base, const QStringList& existentes) {
    QString maior = u"0"_qs;
    for (const QString& id : existentes) {
        if (id.size() <= base.size() || !id.startsWith(base, Qt::CaseSensitive))
            continue;
        const QString digitos = id.mid(base.size());
        if (!std::all_of(digitos.begin(), digitos.end(), ehDigito))
            continue;
        if (menorNumero(maior, digitos))
            maior = digitos;
    }
    return base + preencher(maisUm(semZerosAEsquerda(maior)), 2);
}

QString GeometriaPlanta::sucessor(const QString& identificador, const QStringList& existentes) {
    qsizetype inicio = identificador.size();
    while (inicio > 0 && ehDigito(identificador[inicio - 1]))
        --inicio;
    if (inicio == identificador.size())
        return proximoIdentificador(identificador, existentes);

    const QString prefixo = identificador.left(inicio);
    const qsizetype largura = identificador.size() - inicio;
    const QSet<QString> tomados(existentes.begin(), existentes.end());
    QString numero = semZerosAEsquerda(identificador.mid(inicio));
    QString candidato;
    do {
        numero = maisUm(numero);
        candidato = prefixo + preencher(numero, largura);
    } while (tomados.contains(candidato));
    return candidato;
}

QList<QPointF> GeometriaPlanta::fileiras(int quantidade, QSizeF tamanho, QPointF centroDesejado) {
    if (quantidade < 1)
        return {};
    const double w = tamanho.width();
    const double h = tamanho.height();
    const double largura = canvas.width();
    const double altura = canvas.height();
    const double passoX = std::ceil((w + vaoEntreVagas) / passo) * passo;
    const double passoY = std::ceil((h + corredor) / passo) * passo;

    int porFileira = std::min(quantidade, vagasPorFileira);
    const auto fileirasPara = [quantidade](int porFileira) {
        return (quantidade + porFileira - 1) / porFileira;
    };
    // Rows of 10 that would run past the bottom edge become longer rows, as
    // few spots longer as keeps every row on the canvas.
    const int maxFileiras = h > altura ? 1 : int(std::floor((altura - h) / passoY)) + 1;
    if (fileirasPara(porFileira) > maxFileiras) {
        const int maxPorFileira = w > largura ? 1 : int(std::floor((largura - w) / passoX)) + 1;
        const int necessarias = (quantidade + maxFileiras - 1) / maxFileiras;
        porFileira =
            std::min(quantidade, std::max(porFileira, std::min(maxPorFileira, necessarias)));
    }
    const int linhas = fileirasPara(porFileira);

    const double meiaLargura = ((porFileira - 1) * passoX + w) / 2;
    const double meiaAltura = ((linhas - 1) * passoY + h) / 2;
    const double cx = 2 * meiaLargura > largura
                          ? meiaLargura
                          : std::clamp(centroDesejado.x(), meiaLargura, largura - meiaLargura);
    const double cy = 2 * meiaAltura > altura
                          ? meiaAltura
                          : std::clamp(centroDesejado.y(), meiaAltura, altura - meiaAltura);
    // Snapping may push an edge spot up to 5 units past the canvas; keep it
    // on a snapped position inside when there is one.
    const double x0 = encaixadoEntre(encaixar(cx - (meiaLargura - w / 2)), w / 2,
                                     largura - (porFileira - 1) * passoX - w / 2);
    const double y0 = encaixadoEntre(encaixar(cy - (meiaAltura - h / 2)), h / 2,
                                     altura - (linhas - 1) * passoY - h / 2);

    QList<QPointF> centros;
    centros.reserve(quantidade);
    for (int i = 0; i < quantidade; ++i)
        centros.append({x0 + (i % porFileira) * passoX, y0 + (i / porFileira) * passoY});
    return centros;
}

} // namespace vallora
