#pragma once
// The named drawing materials shared by many screens: a configuration asset,
// assets/config/FactoryMaterial.json, read on first use and kept for the run.
//
//   { "_uiGrayscale": "ui_grayscale" }
//
// Empty names without the asset (logged once). Main thread only.
#include <string>

#include "framework/singletons/asset_singleton.h"

namespace Game {

class FactoryMaterial : public Zintra::Framework::AssetSingleton<FactoryMaterial> {
public:
    static const FactoryMaterial& Get();

    // The grey-scale material put on disabled buttons and items.
    static const std::string& uiGrayscale() { return Get()._uiGrayscale; }

    template <class V>
    void Fields(V& v) {
        v("_uiGrayscale", _uiGrayscale);
    }

private:
    std::string _uiGrayscale;
};

}  // namespace Game
