// Accuracy of the plate reader on two generated sets of framed photos: the
// tuning set (seed 1), on which the reader's image preparation was adjusted,
// and the held-out set (seed 2), which is only measured. Each set has the
// given number of photos at 640 and at 1280 pixels wide, both formats in turn.
//
//   ocr_acuracia [--quantidade N] [--conjunto ajuste|reservado|ambos]
//                [--erros] [--inteira] [--fotos PASTA]
//
// --erros lists every miss; --inteira also reads each photo without its frame
// (the capture screen's retry of a manual shot); --fotos keeps the photos.
// Prints the share read exactly and the time per read (p50, p95) of each set,
// width and format.

#include "apoio_teste.h"
#include "foto_sintetica.h"
#include "shared/ocr/ocr_leitor_placa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace vallora;

// Tally of one group of reads. Each photo adds one entry to `ms`, so its size equals `fotos`. The
// single times are kept because the percentiles of a merged group cannot be computed from those of
// its parts.
struct Contagem {
    int fotos = 0;
    int exatas = 0;
    std::vector<double> ms;

    void somar(const Contagem& outra) {
        fotos += outra.fotos;
        exatas += outra.exatas;
        ms.insert(ms.end(), outra.ms.begin(), outra.ms.end());
    }
};

// Picks the value at the rounded position p * (n - 1) of the sorted times, without interpolating.
// With 10 values, p50 gives index 5 and p95 gives 9.05, cut to index 9, the largest. The vector is
// taken by value because it gets sorted, and the empty case must leave first, since `size() - 1`
// would wrap around.
double percentil(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::clamp(p * static_cast<double>(v.size() - 1) + 0.5, 0.0,
                                                  static_cast<double>(v.size() - 1)));
    return v[i];
}

// The column widths match the header line printed in `main`; change both together. A group without
// photos shows 0.0 % instead of dividing by zero.
void imprimir(const char* rotulo, const Contagem& c) {
    std::printf("%-32s %5d %5d %7.1f %%  p50 %5.1f ms  p95 %5.1f ms\n", rotulo, c.fotos, c.exatas,
                c.fotos ? 100.0 * c.exatas / c.fotos : 0.0, percentil(c.ms, 0.5),
                percentil(c.ms, 0.95));
}

// Lists the parameters a photo was generated with, so that a miss can be related to its angle,
// noise, blur or light.
QString descrever(const teste::DescricaoFoto& e) {
    return QStringLiteral("ang %1 ruido %2 desfoque %3 luz %4 sombra %5 placa %6 moldura %7 q %8")
        .arg(e.angulo, 0, 'f', 1)
        .arg(e.ruido)
        .arg(e.desfoque, 0, 'f', 2)
        .arg(e.luzMinima, 0, 'f', 2)
        .arg(e.sombra, 0, 'f', 2)
        .arg(e.larguraPlaca, 0, 'f', 2)
        .arg(e.escalaMoldura, 0, 'f', 2)
        .arg(e.qualidadeJpeg);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    int quantidade = 500;
    QString conjuntos = QStringLiteral("ambos");
    bool erros = false;
    bool inteira = false;
    QString pastaFotos;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but comes last fails its test and falls through to the
        // usage message and exit code 2.
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--quantidade") && temValor) {
            // Text that is not a number becomes 0 here, without an error message.
            quantidade = args[++i].toInt();
        } else if (a == QLatin1String("--conjunto") && temValor) {
            conjuntos = args[++i];
        } else if (a == QLatin1String("--erros")) {
            erros = true;
        } else if (a == QLatin1String("--inteira")) {
            inteira = true;
        } else if (a == QLatin1String("--fotos") && temValor) {
            pastaFotos = args[++i];
        } else {
            std::fprintf(stderr,
                         "uso: ocr_acuracia [--quantidade N] [--conjunto ajuste|reservado|ambos] "
                         "[--erros] [--inteira] [--fotos PASTA]\n");
            return 2;
        }
    }

    // Lives until `main` returns and then removes its folder. With `--fotos` the photos go
    // elsewhere and stay.
    QTemporaryDir temporaria;
    const QString pasta = pastaFotos.isEmpty() ? temporaria.path() : pastaFotos;
    QDir().mkpath(pasta);

    struct Conjunto {
        const char* nome;
        quint32 semente;
    };
    std::vector<Conjunto> escolhidos;
    // Sets are chosen by exclusion: `reservado` skips the first and `ajuste` skips the second. Any
    // other word, `ambos` included, runs both.
    if (conjuntos != QLatin1String("reservado")) {
        escolhidos.push_back({"ajuste", 1});
    }
    if (conjuntos != QLatin1String("ajuste")) {
        escolhidos.push_back({"reservado", 2});
    }

    OcrLeitorPlaca leitor;
    std::printf("%-32s %5s %5s %9s\n", "", "fotos", "exat", "");
    for (const Conjunto& conjunto : escolhidos) {
        Contagem doConjunto;
        Contagem doConjuntoInteira;
        for (const int largura : {640, 1280}) {
            // An entry appears with the first photo of its format, so a format that does not occur
            // gets no line.
            std::map<FormatoPlaca, Contagem> porFormato;
            Contagem semMoldura;
            // The seed depends on the set alone, so both widths are generated from the same one.
            const auto descricoes = teste::conjuntoVariado(conjunto.semente, quantidade, largura);
            int n = 0;
            for (const auto& e : descricoes) {
                const auto foto = teste::desenharFoto(e);
                // Set, width and running number form the name, as in `ajuste-640-0.jpg`, so photos
                // kept from one run do not overwrite each other.
                const QString caminho = QDir(pasta).filePath(
                    QStringLiteral("%1-%2-%3.jpg").arg(conjunto.nome).arg(largura).arg(n++));
                teste::salvarFoto(foto, e, caminho);

                // Started after the photo is drawn and saved, so only the read is timed, including
                // the loading of the file from its path.
                QElapsedTimer relogio;
                relogio.start();
                const auto r = teste::esperar(leitor.ler(caminho, foto.area));
                const double ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
                // Only the complete plate text counts. No reading at all is a miss, just like one
                // wrong character.
                const bool exata = r && r->texto == e.placa;
                Contagem& c = porFormato[e.formato];
                ++c.fotos;
                c.exatas += exata ? 1 : 0;
                c.ms.push_back(ms);
                if (erros && !exata) {
                    std::printf("  erro %s: %s lida %s  (%s)\n", qPrintable(caminho),
                                qPrintable(e.placa), r ? qPrintable(r->paraTexto()) : "nada",
                                qPrintable(descrever(e)));
                }
                // A second read of the same file, this time without the frame's area. It goes into
                // its own tally, so the framed figures are the same with or without this option.
                if (inteira) {
                    relogio.restart();
                    const auto ri = teste::esperar(leitor.ler(caminho));
                    semMoldura.ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
                    ++semMoldura.fotos;
                    semMoldura.exatas += ri && ri->texto == e.placa ? 1 : 0;
                }
                // Deleting each photo right after its reads keeps the temporary folder from
                // growing with the size of the set.
                if (pastaFotos.isEmpty()) {
                    QFile::remove(caminho);
                }
            }
            Contagem daLargura;
            // The formats are added up into the width, and the widths into the set, so the
            // percentiles of each total come from all its single times.
            for (const auto& [formato, c] : porFormato) {
                const QString rotulo =
                    QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(conjunto.nome))
                        .arg(largura)
                        .arg(formato == FormatoPlaca::antigo ? QStringLiteral("antigo")
                                                             : QStringLiteral("mercosul"));
                imprimir(qPrintable(rotulo), c);
                daLargura.somar(c);
            }
            imprimir(
                qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(conjunto.nome)).arg(largura)),
                daLargura);
            doConjunto.somar(daLargura);
            if (inteira) {
                imprimir(qPrintable(QStringLiteral("%1 %2 sem moldura")
                                        .arg(QLatin1String(conjunto.nome))
                                        .arg(largura)),
                         semMoldura);
                doConjuntoInteira.somar(semMoldura);
            }
        }
        // The set's total joins both widths, so with the default 500 photos per width it covers
        // 1000 reads.
        imprimir(qPrintable(QStringLiteral("%1 (todas)").arg(QLatin1String(conjunto.nome))),
                 doConjunto);
        if (inteira) {
            imprimir(
                qPrintable(
                    QStringLiteral("%1 sem moldura (todas)").arg(QLatin1String(conjunto.nome))),
                doConjuntoInteira);
        }
    }
    // The accuracy does not affect the exit code: a completed run returns 0 however many plates
    // were missed.
    return 0;
}
