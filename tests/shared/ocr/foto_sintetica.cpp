#include "foto_sintetica.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace vallora::teste {

QString familiaManrope() {
    static const QString familia = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/manrope/Manrope-Bold.ttf"));
        const QStringList familias = QFontDatabase::applicationFontFamilies(id);
        return familias.isEmpty() ? QStringLiteral("Sans") : familias.first();
    }();
    return familia;
}

QString placaAleatoria(FormatoPlaca formato, quint32 semente) {
    QRandomGenerator g(semente);
    const QString padrao =
        formato == FormatoPlaca::antigo ? QStringLiteral("LLLNNNN") : QStringLiteral("LLLNLNN");
    QString t;
    for (const QChar c : padrao) {
        t += c == u'L' ? QChar(u'A' + static_cast<char16_t>(g.bounded(26)))
                       : QChar(u'0' + static_cast<char16_t>(g.bounded(10)));
    }
    return t;
}

namespace {

QFont fonte(int pixels, int peso = QFont::Bold) {
    QFont f(familiaManrope());
    f.setPixelSize(std::max(1, pixels));
    f.setWeight(static_cast<QFont::Weight>(peso));
    return f;
}

// The plate alone, upright.
QImage desenharPlaca(const DescricaoFoto& e, int w, int h) {
    QImage placa(w, h, QImage::Format_RGB32);
    QPainter p(&placa);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect todo(0, 0, w, h);
    const int borda = std::max(2, h / 30);

    if (e.formato == FormatoPlaca::mercosul) {
        p.fillRect(todo, QColor(250, 250, 248));
        const int faixa = h * 22 / 100;
        p.fillRect(QRect(0, 0, w, faixa), QColor(0, 56, 168));
        p.setPen(Qt::white);
        p.setFont(fonte(faixa * 70 / 100));
        p.drawText(QRect(0, 0, w, faixa), Qt::AlignCenter, QStringLiteral("BRASIL"));
        p.setPen(QColor(20, 20, 20));
        p.setFont(fonte(h * 52 / 100, QFont::ExtraBold));
        p.drawText(QRect(0, faixa, w, h - faixa), Qt::AlignCenter, e.placa);
    } else {
        p.fillRect(todo, QColor(200, 200, 196));
        const int linhaCidade = h * 20 / 100;
        p.setPen(QColor(30, 30, 30));
        p.setFont(fonte(linhaCidade * 75 / 100));
        p.drawText(QRect(0, borda, w, linhaCidade), Qt::AlignCenter,
                   QStringLiteral("SP - SAO PAULO"));
        p.setFont(fonte(h * 52 / 100, QFont::ExtraBold));
        p.drawText(QRect(0, linhaCidade, w, h - linhaCidade), Qt::AlignCenter,
                   e.placa.left(3) + u'-' + e.placa.mid(3));
    }
    p.setPen(QPen(QColor(15, 15, 15), borda));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(todo).adjusted(borda / 2.0, borda / 2.0, -borda / 2.0, -borda / 2.0));
    return placa;
}

} // namespace

FotoSintetica desenharFoto(const DescricaoFoto& e) {
    QRandomGenerator g(e.semente);
    QImage foto(e.largura, e.altura, QImage::Format_RGB32);
    {
        QPainter p(&foto);
        QLinearGradient fundo(0, 0, 0, e.altura);
        fundo.setColorAt(0, QColor(120, 128, 136));
        fundo.setColorAt(1, QColor(70, 72, 76));
        p.fillRect(foto.rect(), fundo);
        // The vehicle's bumper around the plate.
        p.fillRect(QRect(e.largura / 10, e.altura * 45 / 100, e.largura * 8 / 10, e.altura / 3),
                   QColor(40, 44, 60));

        const int w = static_cast<int>(std::lround(e.largura * e.larguraPlaca));
        const int h = static_cast<int>(std::lround(w / 3.08));
        const QImage placa = desenharPlaca(e, w, h);
        const QPointF centro(e.largura / 2.0 + g.bounded(-10, 11),
                             e.altura * 0.58 + g.bounded(-10, 11));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(centro);
        p.rotate(e.angulo);
        p.drawImage(QPointF(-w / 2.0, -h / 2.0), placa);
        p.resetTransform();

        // The frame the user aligned: around the plate, a little loose.
        const double fx = (centro.x() - w / 2.0 - 4) / e.largura;
        const double fy = (centro.y() - h / 2.0 - 4) / e.altura;
        const double fw = (w + 8.0) / e.largura;
        const double fh = (h + 8.0) / e.altura;
        FotoSintetica r;
        r.area = AreaLeitura{fx, fy, fw, fh};
        p.end();

        if (e.ruido > 0) {
            for (int y = 0; y < foto.height(); ++y) {
                auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
                for (int x = 0; x < foto.width(); ++x) {
                    const int d = g.bounded(-e.ruido, e.ruido + 1);
                    const QRgb c = linha[x];
                    linha[x] =
                        qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                             std::clamp(qBlue(c) + d, 0, 255));
                }
            }
        }
        r.imagem = foto;
        return r;
    }
}

} // namespace vallora::teste
