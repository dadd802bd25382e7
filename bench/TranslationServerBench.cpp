/*
 * Times lookups by where the key is found, in the current locale, in the fallback or nowhere, and
 * the parsing of a catalogue. The lookups share one server that is filled on first use, while the
 * parsing benchmark builds its own text and needs no server.
 */
#include "engine/core/Console.h"
#include "engine/io/TranslationServer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A server like the game's: a large current-language catalogue over a large fallback one.
eng::TranslationServer& server() {
    static eng::TranslationServer s;
    static bool ready = false;
    if (!ready) {
        for (const char* locale : {"en_US", "zh_CN"}) {
            std::string text = std::string("msgid \"\"\nmsgstr \"Language: ") + locale + "\\n\"\n\n";
            // en_US gets all 5,000 names, zh_CN only the 2,500 with an even number. Actor42 is
            // therefore in both and Actor43 in en_US alone, which the two translate benchmarks
            // rely on.
            for (int i = 0; i < 5000; ++i)
                if (locale[0] == 'e' || i % 2 == 0)
                    text += "msgid \"Actor" + std::to_string(i) + ":name\"\nmsgstr \"Name " +
                            std::to_string(i) + "\"\n\n";
            auto c = std::make_shared<eng::PoCatalogue>();
            c->parse(text, locale);
            s.add_catalogue(c);
        }
        s.set_locale("zh_CN");
        ready = true;
    }
    return s;
}

void BM_TranslateInCurrentLocale(benchmark::State& state) {
    const std::string key = "Actor42:name";
    for (auto _ : state)
        benchmark::DoNotOptimize(server().translate(key));
}
BENCHMARK(BM_TranslateInCurrentLocale);

void BM_TranslateFromFallback(benchmark::State& state) {
    const std::string key = "Actor43:name";
    for (auto _ : state)
        benchmark::DoNotOptimize(server().translate(key));
}
BENCHMARK(BM_TranslateFromFallback);

void BM_TrMissingKey(benchmark::State& state) {
    const std::string key = "Nobody:name";
    for (auto _ : state)
        benchmark::DoNotOptimize(server().tr(key));
}
BENCHMARK(BM_TrMissingKey);

void BM_ParseCatalogue(benchmark::State& state) {
    std::string text;
    // An empty msgstr with two quoted lines after it makes the parser join continuation strings
    // and handle an escaped line break.
    for (int i = 0; i < 10000; ++i)
        text += "#: src/x.cpp:1\nmsgid \"Key " + std::to_string(i) +
                "\"\nmsgstr \"\"\n\"Line one\\n\"\n\"line two\"\n\n";
    for (auto _ : state) {
        // A new catalogue each time, so no pass meets the keys of the one before.
        eng::PoCatalogue c;
        benchmark::DoNotOptimize(c.parse(text, "bench.po"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCatalogue);

} // namespace

BENCHMARK_MAIN();
