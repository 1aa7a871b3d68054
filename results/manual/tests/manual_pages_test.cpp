/*
 * Checks the two manual books and the page arithmetic without opening a window. Selected topics
 * are compared with a table of page file, caption spacing, height and scroll maximum, so a slip in
 * the book data is reported with its topic number. Further tests cover the scaling and rounding
 * formulas and the relative paths, including indexes just outside the book.
 */
#include "results/manual/manual_pages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace umbrane::manual {
namespace {

int CountIdeographicSpaces(const std::string& text) {
  int count = 0;
  // U+3000 takes three bytes in UTF-8. Searching on from the next byte cannot match inside the
  // same character, so a run of five counts as five.
  for (std::size_t at = text.find("\u3000"); at != std::string::npos; at = text.find("\u3000", at + 1)) ++count;
  return count;
}

// One row of expectations; spaces counts the U+3000 characters in the caption.
struct ExpectedTopic {
  int topic;
  const char* page;
  int spaces;
  float height;
  int scrollMax;
};

void ExpectTopics(const ManualBook& book, std::initializer_list<ExpectedTopic> expected) {
  for (const auto& e : expected) {
    // The index is not checked here, so callers assert the book's size first.
    const auto& topic = book.topics[static_cast<std::size_t>(e.topic)];
    EXPECT_EQ(topic.pageFile, e.page) << "topic " << e.topic;
    EXPECT_EQ(CountIdeographicSpaces(topic.caption), e.spaces) << "topic " << e.topic;
    EXPECT_EQ(topic.pageHeight, e.height) << "topic " << e.topic;
    EXPECT_EQ(ScrollMaximum(topic.pageHeight), e.scrollMax) << "topic " << e.topic;
  }
}

TEST(ManualPages, BooksListTheirTopicsWithTheirPagesAndBreaks) {
  const ManualBook main_book = SetUpManual3Pages();
  ASSERT_EQ(main_book.topics.size(), 6U);
  ExpectTopics(main_book, {{0, "Manual20.jpg", 3, 1193.0F, 16},
                           {1, "Manual21.jpg", 0, 1193.0F, 16},
                           {3, "Manual23.jpg", 6, 1193.0F, 16},
                           {4, "Manual24.jpg", 6, 1193.0F, 16},
                           {5, "Manual25.jpg", 0, 1193.0F, 16}});

  const ManualBook editor_book = SetUpManual4Pages();
  ASSERT_EQ(editor_book.topics.size(), 9U);
  ExpectTopics(editor_book, {{0, "Manua40.jpg", 5, 1193.0F, 16},
                             {1, "Manua41.jpg", 4, 1193.0F, 16},
                             {2, "Manua42.jpg", 4, 1193.0F, 16},
                             {3, "Manua43.jpg", 0, 1109.0F, 14},
                             {4, "Manua44.jpg", 0, 1109.0F, 14},
                             {8, "Manua60.jpg", 0, 1193.0F, 16}});
  EXPECT_EQ(editor_book.topics[0].caption, "１・Google Earthからの　　　　　３D画像取得");
  EXPECT_EQ(editor_book.topics[3].place.top, 2940);
  EXPECT_EQ(main_book.topics[3].place.width, 3195);
}

TEST(ManualPages, PageAreaArithmetic) {
  // The tolerance is finer than a float can hold near 1330 (steps of about 0.0001), so the product
  // has to be computed in double.
  EXPECT_NEAR(PageImageHeight(1109.0F), 1330.8, 1e-9);
  EXPECT_NEAR(PageImageHeight(1193.0F), 1431.6, 1e-9);
  EXPECT_EQ(PageTopForScroll(0), 0.0);
  // 16 steps of 50 units, negative because the page moves up as the bar goes down.
  EXPECT_EQ(PageTopForScroll(16), -800.0);
  // Halves of the scroll maximum go to the even number: 425 -> 0.5 -> 0, 475 -> 1.5 -> 2.
  EXPECT_EQ(ScrollMaximum(425.0F), 0);
  EXPECT_EQ(ScrollMaximum(475.0F), 2);
}

TEST(ManualPages, RelativePathsNameTheBooksFolder) {
  EXPECT_EQ(PageRelativePath(SetUpManual3Pages(), 0), "\\Pic00\\Manual20.jpg");
  EXPECT_EQ(PageRelativePath(SetUpManual4Pages(), 3), "\\Pic01\\Manua43.jpg");
  // The book has nine topics, so 9 is the first index past its end.
  EXPECT_EQ(PageRelativePath(SetUpManual4Pages(), 9), "");
  EXPECT_EQ(PageRelativePath(SetUpManual4Pages(), -1), "");
}

}  // namespace
}  // namespace umbrane::manual
