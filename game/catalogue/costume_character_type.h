#pragma once
// Who an outfit belongs to: nobody (Unset), the general wardrobe (Default), or one of the 67
// cosplay characters, numbered 2 … 54 and 66 … 79 (55 … 65 are not used). The numbers are
// saved (cosplay progress) and authored (catalogue, price files). Which character a number
// stands for, with its name and art, is catalogue content.
#include <vector>

namespace Game {

enum class CostumeCharacterType : int {
    Unset = 0,
    Default = 1,
    // 2 … 54 and 66 … 79: the cosplay characters (see CostumeCharacterTypeHelper).
};

class CostumeCharacterTypeHelper {
public:
    static constexpr int FIRST_COSPLAY = 2;
    static constexpr int LAST_COSPLAY_LOW = 54;
    static constexpr int FIRST_COSPLAY_HIGH = 66;
    static constexpr int LAST_COSPLAY = 79;
    static constexpr int COSPLAY_COUNT = 67;

    // Every value in ascending order: Unset, Default, then the 67 cosplay characters.
    static const std::vector<CostumeCharacterType>& values();
    static bool IsKnown(CostumeCharacterType type);
    static bool IsCosplay(CostumeCharacterType type);
};

}  // namespace Game
