// The loan calculator behind Reports, Loan Amortization (common::LoanAmortization): a level
// monthly payment and its schedule of interest, principal and balance in the list buffer.
// It needs no data file.
#pragma once

namespace reports {

// The level payment of `balance` at `monthlyRate` (yearly percent / 1200) over `months`
// payments; a rate of 0 spreads the balance evenly.
double LoanPayment(double balance, double monthlyRate, int months);

// One month's interest on `balance`, rounded to the cent.
double LoanInterest(double balance, double monthlyRate);

}  // namespace reports
