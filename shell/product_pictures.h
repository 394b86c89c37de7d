#pragma once
// The product pictures of the device page. Each model the meters report (compared exactly) has
// a picture shown while the meter is not marked connected and one shown while it is, both in
// the folder "images" of the program folder; the second name is the first with "C" before
// ".jpg", but for one model whose connected picture is another model's. The pictures are drawn
// at build time from the drawing of the model's family (resources/pictures/FAMILY.svg).
#include <array>
#include <string_view>

namespace orva {

struct ProductPicture {
  std::string_view model;
  std::string_view family;
  std::string_view plain;
  std::string_view connected;
};

inline constexpr std::array<ProductPicture, 13> kProductPictures{{
    {"ORVA ONE", "orva", "ORVA.jpg", "ORVAC.jpg"},
    {"RU-947", "dravo", "DRAVO.jpg", "DRAVOC.jpg"},
    {"TZ840A", "tz840", "TZ840A.jpg", "TZ840AC.jpg"},
    {"TZ840B", "tz840", "TZ840B.jpg", "TZ840BC.jpg"},
    {"TZ840C", "tz840", "TZ840C.jpg", "TZ840CC.jpg"},
    {"TZ840AGRAN", "tz840", "TZ840AGRAN.jpg", "TZ840AGRANC.jpg"},
    {"TZ970G", "tz970", "TZ970G.jpg", "TZ970GC.jpg"},
    {"QEX470", "tz840", "QEX470.jpg", "TZ840CC.jpg"},
    {"TZ840A SUPREME", "tz840", "TZ840A_SUPREME.jpg", "TZ840A_SUPREMEC.jpg"},
    {"TZ840B SUPREME", "tz840", "TZ840B_SUPREME.jpg", "TZ840B_SUPREMEC.jpg"},
    {"DL260A", "dl260", "DL260A.jpg", "DL260AC.jpg"},
    {"KW-7294", "kw7294", "KW-7294.jpg", "KW-7294C.jpg"},
    {"KW-7294H", "kw7294", "KW-7294H.jpg", "KW-7294HC.jpg"},
}};

// The picture file of a model, in the folder "images"; empty for a model without pictures.
constexpr std::string_view productPictureFile(std::string_view model, bool connected) {
  for (const ProductPicture& picture : kProductPictures)
    if (picture.model == model) return connected ? picture.connected : picture.plain;
  return {};
}

}  // namespace orva
