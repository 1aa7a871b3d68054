/*
 * Holds the topic lists of two picture manuals and the arithmetic for sizing and scrolling their
 * pages. Each topic carries its page file, which PageRelativePath joins to the book's folder, and
 * a page height of the kind that the size and scroll functions take.
 */
#include "results/manual/manual_pages.h"

#include "core/numeric_rules.h"

namespace umbrane::manual {

ManualBook SetUpManual3Pages() {
  return {"\\Pic00\\",
          {
              {"１・日照障害予測シミュレー　　　ションの考え方", {60, 840, 3255, 615}, "Manual20.jpg", 1193.0F},
              {"２・経度緯度設定、日時設定", {60, 1500, 3255, 675}, "Manual21.jpg", 1193.0F},
              {"３・ポイントでの日照予測", {60, 2220, 3255, 615}, "Manual22.jpg", 1193.0F},
              {"４・日照予測エリアでの　　　　　　シミュレーション", {60, 2820, 3195, 675}, "Manual23.jpg", 1193.0F},
              {"５・日照予測エリアでの　　　　　　平均日照シミュレーション", {60, 3540, 3255, 615}, "Manual24.jpg",
               1193.0F},
              {"６・障害物の描画", {60, 4200, 3255, 555}, "Manual25.jpg", 1193.0F},
          }};
}

ManualBook SetUpManual4Pages() {
  return {"\\Pic01\\",
          {
              {"１・Google Earthからの　　　　　３D画像取得", {120, 900, 3015, 735}, "Manua40.jpg", 1193.0F},
              {"２・３D画像の傾斜とファイル　　　　への保存", {120, 1680, 3015, 615}, "Manua41.jpg", 1193.0F},
              {"３・日照シミュレーション　　　　プログラムでの取り扱い", {120, 2340, 3015, 555}, "Manua42.jpg",
               1193.0F},
              {"４・画像取り扱い機能の説明１", {120, 2940, 3015, 495}, "Manua43.jpg", 1109.0F},
              {"５・画像取り扱い機能の説明２", {120, 3480, 3015, 495}, "Manua44.jpg", 1109.0F},
              {"６・画像上への書き込み", {120, 4020, 3015, 495}, "Manua45.jpg", 1193.0F},
              {"７・平面図の表示", {120, 4560, 3015, 555}, "Manua46.jpg", 1193.0F},
              {"８・屋上、壁をラインで描画", {120, 5160, 3015, 495}, "Manua47.jpg", 1193.0F},
              {"９・１クリックでの屋上、壁ライン描画", {120, 5700, 3015, 495}, "Manua60.jpg", 1193.0F},
          }};
}

double PageImageHeight(float pageHeight) { return 1.2 * static_cast<double>(pageHeight); }

// One scroll step moves the page by 50 units, hence the factor 0.02: a height of 1193 gives 793 *
// 0.02 = 15.86, rounded to 16, and 1109 gives 14.
int ScrollMaximum(float pageHeight) {
  return RoundHalfEvenToInt((static_cast<double>(pageHeight) - 400.0) * 0.02);
}

// Negative because the page moves up as the value grows; a value of 16 puts the top at -800.
double PageTopForScroll(int scrollValue) { return -50.0 * scrollValue; }

// An index outside the book gives an empty string. The folder brings its own backslashes, so topic
// 0 of the first book gives \Pic00\Manual20.jpg.
std::string PageRelativePath(const ManualBook& book, int topic) {
  if (topic < 0 || static_cast<std::size_t>(topic) >= book.topics.size()) return {};
  return book.pageFolder + book.topics[static_cast<std::size_t>(topic)].pageFile;
}

}  // namespace umbrane::manual
