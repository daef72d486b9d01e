// Profile reading, writing and analysis across channel counts: the project
// reader does all three for every embedded profile, so growth must stay
// linear.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>

#include "model/profile/preset.h"
#include "model/profile/presetkind.h"
#include "model/profile/profile.h"
#include "model/xml/xmlfile.h"

namespace {
// n RGB + dimmer cells, one per beam, each dimmer with a few presets.
std::unique_ptr<CProfile> MakeProfile(int nCells)
{
    auto p = std::make_unique<CProfile>();
    // mode refers to an element of p->modes, so all channels must be in before the append below,
    // which may move the list's storage.
    CChannelList &mode = p->modes.first();
    for (int cell = 0; cell < nCells; ++cell) {
        // Beams lie sixteen to a row: cell 17 sits at (1, 1).
        p->beams.append(CBeamPos{float(cell % 16), float(cell / 16)});
        for (int type : {ChannelTypeRed, ChannelTypeGreen, ChannelTypeBlue, ChannelTypeDimmer}) {
            CProfileChannel *c = new CProfileChannel;
            c->nType = type;
            c->nNumber = int(mode.size());
            // Only seven bits are kept, so the char is never negative; with 256 cells, cell 130
            // names beam 2, as cell 2 does.
            c->baBeams.append(char(cell & 0x7F));
            if (type == ChannelTypeDimmer) {
                c->AddDimmerPreset(0, 200, true);
                for (int i = 0; i < 4; ++i) {
                    CPreset *pr = new CPreset;
                    pr->nType = PresetKindStrob;
                    // The four ranges follow the dimmer's 0 to 200 without overlap: 201 to 210 for
                    // i = 0, up to 231 to 240 for i = 3, still within a uchar.
                    pr->ucDmxStart = uchar(201 + i * 10);
                    pr->ucDmxEnd = uchar(210 + i * 10);
                    c->presets.append(pr);
                }
            }
            mode.append(c);
        }
    }
    p->modes.append(CChannelList());
    p->LinkChannels();
    p->UpdateBeamExtent();
    return p;
}

void BM_ProfileWriteRead(benchmark::State &state)
{
    std::unique_ptr<CProfile> source = MakeProfile(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        source->Write(&buffer);
        CXmlFile xml(QStringLiteral("1.0"));
        QString error;
        // data() returns the whole array wherever the write position stands, so the buffer needs
        // no rewind.
        xml.ReadBytes(buffer.data(), CXmlFile::ModeHex, error);
        CProfile read;
        read.Clear(true);
        xml.ReadProfile(&read);
        read.Refresh();
        benchmark::DoNotOptimize(read.nOtherChannels);
    }
    // The size is the cell count; each cell has four channels, so 256 cells mean 1024 channels.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProfileWriteRead)->RangeMultiplier(4)->Range(4, 256)->Complexity();

void BM_ProfileAnalyse(benchmark::State &state)
{
    std::unique_ptr<CProfile> p = MakeProfile(int(state.range(0)));
    for (auto _ : state) {
        // All passes share one profile, so each pass after the first analyses one that has been
        // analysed before.
        p->Analyse();
        benchmark::DoNotOptimize(p->nBeamColorGroups);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProfileAnalyse)->RangeMultiplier(4)->Range(4, 256)->Complexity();
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
