#include "shared/ocr/reconhecedor_tesseract.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <utility>

namespace vallora {

namespace {

// The height every image is brought to before recognition. A crop of the
// framed plate is about twice the plate's height, which puts its characters
// near 80 pixels, where the recogniser reads them best; smooth scaling in
// either direction also evens out the grain of the camera. Boxes are reported
// in the original image's pixels all the same.
constexpr int alturaDeLeitura = 320;
constexpr int larguraMaximaDeLeitura = 4000;

QImage abrirImagem(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ReconhecimentoTextoException(
            QStringLiteral("Não foi possível abrir a imagem: %1").arg(arquivo.errorString()));
    }
    QByteArray bytes = arquivo.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(true);
    QImage imagem = leitor.read();
    if (imagem.isNull()) {
        throw ReconhecimentoTextoException(
            QStringLiteral("Não foi possível ler a imagem: %1").arg(leitor.errorString()));
    }
    return imagem;
}

// Grey levels from the brightest channel of each pixel: coloured areas (the
// blue band of a Mercosul plate) turn light and leave the dark characters
// alone on a light ground.
QImage tonsPeloMaximo(const QImage& imagem) {
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    QImage cinza(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* origem = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* destino = cinza.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = origem[x];
            destino[x] = static_cast<uchar>(std::max({qRed(c), qGreen(c), qBlue(c)}));
        }
    }
    return cinza;
}

} // namespace

class ReconhecedorTesseract::Motor {
public:
    explicit Motor(const Configuracao& configuracao) {
        const QByteArray pasta = configuracao.pastaDados.toLocal8Bit();
        const QByteArray idioma = configuracao.idioma.toLatin1();
        if (_api.Init(pasta.isEmpty() ? nullptr : pasta.constData(), idioma.constData(),
                      tesseract::OEM_LSTM_ONLY) != 0) {
            throw ReconhecimentoTextoException(
                QStringLiteral("O reconhecimento de texto não está disponível (modelo \"%1\").")
                    .arg(configuracao.idioma));
        }
        // A framed plate is one block of one or two lines; the page layout
        // analysis tends to take its large characters for a picture.
        _api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    }

    QList<BlocoTexto> reconhecer(const QString& caminho) {
        const QImage original = abrirImagem(caminho);
        QImage cinza = tonsPeloMaximo(original);
        // A long thin crop is not stretched beyond a sane width.
        const double escala = std::min(static_cast<double>(alturaDeLeitura) / cinza.height(),
                                       static_cast<double>(larguraMaximaDeLeitura) / cinza.width());
        const int largura = std::max(1, static_cast<int>(std::lround(cinza.width() * escala)));
        const int altura = std::max(1, static_cast<int>(std::lround(cinza.height() * escala)));
        if (largura != cinza.width() || altura != cinza.height()) {
            cinza = cinza.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }

        _api.SetImage(cinza.constBits(), cinza.width(), cinza.height(), 1,
                      static_cast<int>(cinza.bytesPerLine()));
        _api.SetSourceResolution(300);
        const bool falhou = _api.Recognize(nullptr) != 0;
        QList<BlocoTexto> blocos;
        if (!falhou) {
            blocos = _coletar(escala);
        }
        _api.Clear();
        if (falhou) {
            throw ReconhecimentoTextoException(QStringLiteral("O reconhecimento de texto falhou."));
        }
        return blocos;
    }

private:
    QList<BlocoTexto> _coletar(double escala) {
        QList<BlocoTexto> blocos;
        std::unique_ptr<tesseract::ResultIterator> it(_api.GetIterator());
        if (!it || it->Empty(tesseract::RIL_TEXTLINE)) {
            return blocos;
        }
        const auto original = [escala](int v) {
            return static_cast<int>(std::lround(v / escala));
        };
        do {
            if (blocos.isEmpty() || it->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
                blocos.append(BlocoTexto{});
            }
            std::unique_ptr<char[]> texto(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            int esquerda = 0, topo = 0, direita = 0, base = 0;
            it->BoundingBox(tesseract::RIL_TEXTLINE, &esquerda, &topo, &direita, &base);
            LinhaReconhecida linha;
            linha.texto = texto ? QString::fromUtf8(texto.get()).trimmed() : QString();
            linha.caixa = QRect(QPoint(original(esquerda), original(topo)),
                                QPoint(original(direita) - 1, original(base) - 1));
            blocos.last().linhas.append(linha);
        } while (it->Next(tesseract::RIL_TEXTLINE));
        return blocos;
    }

    tesseract::TessBaseAPI _api;
};

ReconhecedorTesseract::ReconhecedorTesseract()
    : ReconhecedorTesseract(Configuracao{}) {}

ReconhecedorTesseract::ReconhecedorTesseract(Configuracao configuracao)
    : _configuracao(std::move(configuracao))
    , _ociosos(std::make_shared<std::vector<std::shared_ptr<Motor>>>())
    , _contexto(std::make_unique<QObject>()) {
    // The library's messages go to a file named by a setting shared by every
    // engine of the process: it is set once, before any engine runs.
    static const bool silencioso = [] {
        tesseract::TessBaseAPI api;
        return api.SetVariable("debug_file", "/dev/null");
    }();
    Q_UNUSED(silencioso);
}

ReconhecedorTesseract::~ReconhecedorTesseract() = default;

QFuture<QList<BlocoTexto>> ReconhecedorTesseract::processar(const QString& caminho) {
    std::shared_ptr<Motor> motor;
    if (!_ociosos->empty()) {
        motor = std::move(_ociosos->back());
        _ociosos->pop_back();
    }
    struct Resultado {
        QList<BlocoTexto> blocos;
        std::shared_ptr<Motor> motor;
    };
    auto trabalho = QtConcurrent::run(
        [motor = std::move(motor), caminho, configuracao = _configuracao]() mutable {
            if (!motor) {
                motor = std::make_shared<Motor>(configuracao);
            }
            Resultado r;
            r.blocos = motor->reconhecer(caminho);
            r.motor = std::move(motor);
            return r;
        });
    // Back on this object's thread: the engine returns to the idle list.
    std::weak_ptr<std::vector<std::shared_ptr<Motor>>> ociosos = _ociosos;
    return trabalho.then(_contexto.get(), [ociosos](Resultado r) {
        if (auto lista = ociosos.lock(); lista && lista->size() < maximoOciosos) {
            lista->push_back(std::move(r.motor));
        }
        return std::move(r.blocos);
    });
}

} // namespace vallora
