/*
 * Checks the curve writer that is installed by default and one built on a temporary folder. Each
 * test fills a CCurve, sets its m_Text, sets a prefix on the writer, calls Write and then reads
 * the produced text file back line by line. Prefix and text together decide the file name, so
 * SetPrefix has to come before the Write it applies to. Write can also change the curve it is
 * given, which is why the tests look at m_cvData.format afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/curve.h"
#include "core/curve_writer.h"

namespace fs = std::filesystem;

namespace {

using zov::CCurve;

class CurveWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; clearing the folder first removes
        // leftovers of a run that had the same id.
        dir_ = fs::temp_directory_path() / ("zov_curve_writer_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A missing file gives an empty vector, so the ASSERT_EQ on the size stops a test before it
    // indexes lines that are not there.
    std::vector<std::string> lines(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    fs::path dir_;
};

TEST_F(CurveWriter, InstalledWriterDoesNothing) {
    ASSERT_NE(zov::curve_writer, nullptr);
    EXPECT_FALSE(zov::curve_writer->IsEnabled());
    const double x[] = {10, 20}, a[] = {0, 1};
    CCurve c(2, 0, 0, a, a, x);
    c.m_Text = "Sub";
    // The copy is taken before Write, so comparing RealVect shows that the disabled writer leaves
    // the samples alone.
    const CCurve before = c;
    zov::curve_writer->SetPrefix("P1");
    zov::curve_writer->Write(c);
    EXPECT_EQ(c.m_cvData.format, 0);
    EXPECT_EQ(c.m_cvData.RealVect, before.m_cvData.RealVect);
}

TEST_F(CurveWriter, FrequencyDomainFile) {
    zov::CCurveWriter_impl writer(dir_.string());
    EXPECT_TRUE(writer.IsEnabled());
    writer.SetPrefix("P1");
    const double x[] = {1000, 2000}, re[] = {0, 1}, im[] = {0, 1};
    CCurve c(2, 0, 0, re, im, x);
    c.m_Text = "Sub";
    writer.Write(c);
    EXPECT_EQ(c.m_cvData.format, 2) << "converted to decibels in place";
    const auto l = lines("P1 Sub.txt");
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "measurement exported from file");
    EXPECT_EQ(l[1], "measurement name= P1Sub");
    EXPECT_EQ(l[2], "analysis type= Calculation");
    EXPECT_EQ(l[3], "frequency domain data");
    EXPECT_EQ(l[4], "DataPoints= 2");
    EXPECT_EQ(l[5], "DataUnits= Hz     dB          Deg");
    // The first point is 0+0i, whose logarithm has no finite value; it is written as -800 dB with
    // phase 0.
    EXPECT_EQ(l[6], "1.0000000000000000e+03     -8.0000000000000000e+02     0.0000000000000000e+00");
    // The second point is 1+1i: 20*log10(sqrt(2)) is about 3.0103 dB and the phase is 45 degrees.
    EXPECT_EQ(l[7], "2.0000000000000000e+03     3.0102999566398121e+00     4.5000000000000000e+01");
}

TEST_F(CurveWriter, TimeDomainFileHasNoBlankInItsName) {
    zov::CCurveWriter_impl writer(dir_.string());
    writer.SetPrefix("P1");
    const double s[] = {0.5, -0.25, 0.125};
    CCurve c = CCurve::FromSamples(3, 1000, s);
    c.m_Text = "Sub";
    writer.Write(c);
    EXPECT_EQ(c.m_cvData.format, 0);
    const auto l = lines("P1Sub.txt");
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[2], "analysis type= Time");
    EXPECT_EQ(l[3], "time domain data");
    EXPECT_EQ(l[4], "DataPoints= 3");
    EXPECT_EQ(l[5], "DataUnits= sec    volts");
    // Six header lines come first, so l[7] is the second sample: index 1 at rate 1000 gives 0.001
    // s, with value -0.25.
    EXPECT_EQ(l[7], "1.0000000000000000e-03     -2.5000000000000000e-01");
}

TEST_F(CurveWriter, EmptyCurveAndHostileNames) {
    zov::CCurveWriter_impl writer(dir_.string());
    writer.SetPrefix("");
    CCurve empty;
    empty.m_Text = "Empty";
    writer.Write(empty);
    // A default curve takes the frequency form of the name, prefix, blank, text, so an empty
    // prefix leaves a leading blank. Without points only the six header lines remain.
    const auto l = lines(" Empty.txt");
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[4], "DataPoints= 0");

    CCurve evil;
    evil.m_Text = "../../escape/x";
    writer.SetPrefix("..");
    writer.Write(evil);
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape"));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        ++files;
        EXPECT_EQ(entry.path().parent_path(), dir_);
    }
    // One file for each of the two curves: the name with separators still produces a file,
    // directly inside dir_.
    EXPECT_EQ(files, 2u);

    zov::CCurveWriter_impl nowhere((dir_ / "missing").string());
    EXPECT_NO_THROW(nowhere.Write(empty)) << "an unopenable file is skipped";
}

} // namespace
